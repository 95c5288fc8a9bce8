/*
 * Gets one product by the id in the URL path, reads it from the answer and logs it as a single
 * line. Call uses its argument, BuildRequest the field.
 */
#include "game/net/api/ProductGetAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec ProductGetAPI::MakeRequest(int productId) {
    // Id 12 gives "/product/12"; ProductGetListAPI uses the same path without an id.
    return GetSpec(std::string(END_POINT) + "/" + std::to_string(productId));
}

BaseAPI::RequestSpec ProductGetAPI::BuildRequest() const { return MakeRequest(productId); }

engine::Co<ProductGetAPI::Result> ProductGetAPI::Call(int productId) {
    return CoCall(MakeRequest(productId));
}

std::optional<ProductGetAPI::Response> ProductGetAPI::ParseResponse(const base::Json& body) const {
    return ProductResponse::Read(body);
}

void ProductGetAPI::LogResponse(const Response& response) const {
    LogSuccess(ProductLine(response.product));
}

}  // namespace game
