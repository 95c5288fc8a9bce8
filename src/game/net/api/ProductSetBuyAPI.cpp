/*
 * Posts the purchase of one product set, named by the id in the URL path, and reads the coins and
 * elements of the answer.
 */
#include "game/net/api/ProductSetBuyAPI.h"

#include "game/net/api/ElementLog.h"
#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec ProductSetBuyAPI::MakeRequest(int setId) {
    // Set 3 gives "/product_set/3", the path ProductSetGetAPI also uses; only the POST makes it a
    // purchase.
    return PostSpec(std::string(END_POINT) + "/" + std::to_string(setId), base::Json::object());
}

BaseAPI::RequestSpec ProductSetBuyAPI::BuildRequest() const { return MakeRequest(setId); }

engine::Co<ProductSetBuyAPI::Result> ProductSetBuyAPI::Call(int setId) {
    return CoCall(MakeRequest(setId));
}

std::optional<ProductSetBuyAPI::Response> ProductSetBuyAPI::ParseResponse(
    const base::Json& body) const {
    return ProductSetBuyResponse::Read(body);
}

void ProductSetBuyAPI::LogResponse(const Response& response) const {
    std::string lines = CoinLine(response.coin);
    // The coin line comes first without a newline, so each element line has to start with one.
    for (const auto& element : response.elements) lines += "\n" + ElementLine(element);
    LogSuccess(lines);
}

}  // namespace game
