/*
 * Declares the free-coin request: the caller fills in the fields, and the answer comes back
 * through a callback.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCoin.h"

namespace game {

// Asks for free coins; no time limit.
class CoinAddFreeAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/coin/free";

    struct Response : ResponseBase {
        wire::DbCoin coin{};
    };

    // Number of coins, sent as the last part of the path; set it before the call.
    int count = 0;
    struct RequestData {
        int dummy = 0;
    };
    RequestData requestData;
    // May be left empty; OnResponse tests it first.
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const engine::Json& body) override;
    bool usesTimeLimit() const override { return false; }
};

}  // namespace game
