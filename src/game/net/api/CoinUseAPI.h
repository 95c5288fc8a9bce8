#pragma once

#include "game/net/api/CoinPutAPI.h"

namespace game {

// Spends `count` coins.
class CoinUseAPI : public CoinPutAPI {
public:
    static constexpr const char* END_POINT = "/coin";

    CoinUseAPI() : CoinPutAPI(END_POINT) {}
};

}  // namespace game
