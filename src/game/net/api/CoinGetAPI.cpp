#include "game/net/api/CoinGetAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine CoinGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool CoinGetAPI::OnResponse(const base::Json& body) {
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    if (!coin) return false;
    Response response;
    response.result = 0;
    response.coin = std::move(*coin);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(CoinLine(response.coin));
    return true;
}

}  // namespace game
