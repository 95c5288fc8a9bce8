#include "game/net/api/ProductSetBuyAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine ProductSetBuyAPI::RequestImpl() {
    co_await Post(std::string(END_POINT) + "/" + std::to_string(setId), base::Json::object());
}

bool ProductSetBuyAPI::OnResponse(const base::Json& body) {
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    if (!coin) return false;
    auto elements = ParseList<wire::DbElement>(body, "elements");
    if (!elements) return false;
    Response response;
    response.result = 0;
    response.coin = std::move(*coin);
    response.elements = std::move(*elements);
    if (onPostSuccess) onPostSuccess(response);
    std::string lines = CoinLine(response.coin);
    for (const auto& element : response.elements) lines += "\n" + ElementLine(element);
    LogSuccess(lines);
    return true;
}

}  // namespace game
