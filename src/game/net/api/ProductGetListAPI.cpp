#include "game/net/api/ProductGetListAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine ProductGetListAPI::RequestImpl() { co_await Get(END_POINT); }

bool ProductGetListAPI::OnResponse(const base::Json& body) {
    auto products = ParseList<wire::DbProduct>(body, "products");
    if (!products) return false;
    Response response;
    response.result = 0;
    response.products = std::move(*products);
    if (onPostSuccess) onPostSuccess(response);
    std::string lines;
    for (const auto& product : response.products) lines += "\n" + ProductLine(product);
    base::Log::Info(gameObject().name() + " : Success[" + std::to_string(response.products.size()) +
                    "]" + lines);
    return true;
}

}  // namespace game
