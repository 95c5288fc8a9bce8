#include "game/net/api/ProductSetGetAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine ProductSetGetAPI::RequestImpl() {
    co_await Get(std::string(END_POINT) + "/" + std::to_string(setId));
}

bool ProductSetGetAPI::OnResponse(const base::Json& body) {
    auto product_set = ParseMember<wire::DbProductSet>(body, "product_set");
    if (!product_set) return false;
    Response response;
    response.result = 0;
    response.product_set = std::move(*product_set);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(ProductSetLine(response.product_set));
    return true;
}

}  // namespace game
