#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCoin.h"

namespace game {

// Reads the two coin counters.
class CoinGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/coin";

    struct Response : ResponseBase {
        wire::DbCoin coin{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
