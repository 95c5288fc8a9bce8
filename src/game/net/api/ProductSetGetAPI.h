/*
 * Declares an endpoint object that holds the wanted set id and a success callback as public
 * fields, with its answer type nested inside.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbProductSet.h"

namespace game {

// Reads one product set of the catalogue.
class ProductSetGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/product_set";

    struct Response : ResponseBase {
        wire::DbProductSet product_set{};
    };

    int setId = 0;
    // Receives the answer by reference; a handler that needs it later should copy it.
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
