/*
 * Declares an endpoint object for the list of product sets, with a success callback as a public
 * field and its answer type nested inside.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbProductSet.h"

namespace game {

// Reads every product set of the catalogue.
class ProductSetGetListAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/product_set";

    struct Response : ResponseBase {
        std::vector<wire::DbProductSet> product_sets{};
    };

    // Receives the list by reference; a handler that needs it later should copy it.
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
