/*
 * Gets the whole product list from the endpoint path without an id, and logs the number of
 * products followed by one line for each.
 */
#include "game/net/api/ProductGetListAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec ProductGetListAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<ProductGetListAPI::Result> ProductGetListAPI::Call() { return CoCall(BuildRequest()); }

std::optional<ProductGetListAPI::Response> ProductGetListAPI::ParseResponse(
    const base::Json& body) const {
    return ProductListResponse::Read(body);
}

void ProductGetListAPI::LogResponse(const Response& response) const {
    std::string lines;
    // Each line brings its own newline, so the heading can be joined directly; an empty list logs
    // just "Success[0]".
    for (const auto& product : response.products) lines += "\n" + ProductLine(product);
    base::Log::Info(gameObject().name() + " : Success[" + std::to_string(response.products.size()) +
                    "]" + lines);
}

}  // namespace game
