/*
 * Gets one product set by the id in the URL path, reads it from the answer and logs it as a single
 * line.
 */
#include "game/net/api/ProductSetGetAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec ProductSetGetAPI::MakeRequest(int setId) {
    // Set 3 gives "/product_set/3". This must stay a GET, because ProductSetBuyAPI posts to the
    // same path to buy the set.
    return GetSpec(std::string(END_POINT) + "/" + std::to_string(setId));
}

BaseAPI::RequestSpec ProductSetGetAPI::BuildRequest() const { return MakeRequest(setId); }

engine::Co<ProductSetGetAPI::Result> ProductSetGetAPI::Call(int setId) {
    return CoCall(MakeRequest(setId));
}

std::optional<ProductSetGetAPI::Response> ProductSetGetAPI::ParseResponse(
    const base::Json& body) const {
    return ProductSetResponse::Read(body);
}

void ProductSetGetAPI::LogResponse(const Response& response) const {
    LogSuccess(ProductSetLine(response.product_set));
}

}  // namespace game
