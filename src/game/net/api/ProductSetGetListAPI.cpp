/*
 * Gets all product sets from the endpoint path without an id, and logs their number followed by
 * one line for each set.
 */
#include "game/net/api/ProductSetGetListAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec ProductSetGetListAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<ProductSetGetListAPI::Result> ProductSetGetListAPI::Call() {
    return CoCall(BuildRequest());
}

std::optional<ProductSetGetListAPI::Response> ProductSetGetListAPI::ParseResponse(
    const base::Json& body) const {
    return ProductSetListResponse::Read(body);
}

void ProductSetGetListAPI::LogResponse(const Response& response) const {
    std::string lines;
    // Two sets log "Success[2]" and then two lines, each started by its own newline; with no sets
    // the heading stands alone.
    for (const auto& set : response.product_sets) lines += "\n" + ProductSetLine(set);
    base::Log::Info(gameObject().name() + " : Success[" +
                    std::to_string(response.product_sets.size()) + "]" + lines);
}

}  // namespace game
