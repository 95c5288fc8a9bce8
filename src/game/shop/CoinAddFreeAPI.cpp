/*
 * Sends the PUT request for free coins and hands the coin record from the answer to onPostSuccess.
 */
#include "game/shop/CoinAddFreeAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/ResponseParsing.h"
#include "game/shop/ShopLog.h"

namespace game {

engine::Routine CoinAddFreeAPI::RequestImpl() {
    engine::Json body;
    body["dummy"] = requestData.dummy;
    // The amount travels in the path: a count of 5 gives "/coin/free/5".
    co_await Put(std::string(END_POINT) + "/" + std::to_string(count), body);
}

bool CoinAddFreeAPI::OnResponse(const engine::Json& body) {
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    // Without a readable "coin" the answer is rejected before the callback runs.
    if (!coin) return false;
    Response response;
    response.result = 0;
    response.coin = std::move(*coin);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(CoinLine(response.coin));
    return true;
}

}  // namespace game
