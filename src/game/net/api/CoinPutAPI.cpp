#include "game/net/api/CoinPutAPI.h"

#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine CoinPutAPI::RequestImpl() {
    base::Json body;
    body["dummy"] = requestData.dummy;
    co_await Put(std::string(m_endPoint) + "/" + std::to_string(count), body);
}

bool CoinPutAPI::OnResponse(const base::Json& body) {
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    if (!coin) return false;
    Response response;
    response.coin = *coin;
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(CoinLine(response.coin));
    return true;
}

}  // namespace game
