#include "game/net/api/ProductSetGetListAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ShopLog.h"

namespace game {

engine::Routine ProductSetGetListAPI::RequestImpl() { co_await Get(END_POINT); }

bool ProductSetGetListAPI::OnResponse(const base::Json& body) {
    auto product_sets = ParseList<wire::DbProductSet>(body, "product_sets");
    if (!product_sets) return false;
    Response response;
    response.result = 0;
    response.product_sets = std::move(*product_sets);
    if (onPostSuccess) onPostSuccess(response);
    std::string lines;
    for (const auto& set : response.product_sets) lines += "\n" + ProductSetLine(set);
    base::Log::Info(gameObject().name() + " : Success[" +
                    std::to_string(response.product_sets.size()) + "]" + lines);
    return true;
}

}  // namespace game
