#pragma once

#include "game/net/api/CoinPutAPI.h"

namespace game {

// Asks for `count` free coins (refused unless the server allows it).
class CoinAddFreeAPI : public CoinPutAPI {
public:
    static constexpr const char* END_POINT = "/coin/free";

    CoinAddFreeAPI() : CoinPutAPI(END_POINT) {}
};

}  // namespace game
