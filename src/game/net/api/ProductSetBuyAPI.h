#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCoin.h"
#include "wire/DbElement.h"

namespace game {

// Buys a product set with coins; no time limit.
class ProductSetBuyAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/product_set";

    struct Response : ResponseBase {
        wire::DbCoin coin{};
        std::vector<wire::DbElement> elements{};
    };

    int setId = 0;
    struct RequestData {};
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
    bool usesTimeLimit() const override { return false; }
};

}  // namespace game
