#include "game/net/api/ProductGetAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine ProductGetAPI::RequestImpl() {
    co_await Get(std::string(END_POINT) + "/" + std::to_string(productId));
}

bool ProductGetAPI::OnResponse(const base::Json& body) {
    auto product = ParseMember<wire::DbProduct>(body, "product");
    if (!product) return false;
    Response response;
    response.result = 0;
    response.product = std::move(*product);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(ProductLine(response.product));
    return true;
}

}  // namespace game
