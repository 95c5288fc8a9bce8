#pragma once

#include "server/api/Call.h"

namespace server {

// Coin counters: "/coin", "/coin/{n}" (spend) and "/coin/free/{n}" (grant, only with
// --allow-free-coins).
class CoinApi {
public:
    static Reply GetCoins(Call& call);
    static Reply UseCoins(Call& call);
    static Reply AddFreeCoins(Call& call);
};

}  // namespace server
