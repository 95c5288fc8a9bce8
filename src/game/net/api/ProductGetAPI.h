#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbProduct.h"

namespace game {

// Reads one product of the catalogue.
class ProductGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/product";

    struct Response : ResponseBase {
        wire::DbProduct product{};
    };

    int productId = 0;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
