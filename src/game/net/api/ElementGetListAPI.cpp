/*
 * Gets the endpoint path without an id and reads the answer as a list of elements. There are no
 * parameters, so Call sends what BuildRequest makes.
 */
#include "game/net/api/ElementGetListAPI.h"

#include "game/net/api/ElementLog.h"

namespace game {

BaseAPI::RequestSpec ElementGetListAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<ElementGetListAPI::Result> ElementGetListAPI::Call() { return CoCall(BuildRequest()); }

std::optional<ElementGetListAPI::Response> ElementGetListAPI::ParseResponse(
    const base::Json& body) const {
    return ElementListResponse::Read(body);
}

void ElementGetListAPI::LogResponse(const Response& response) const {
    // Three elements log "Success[3]" and then their lines.
    LogElements(*this, "[" + std::to_string(response.elements.size()) + "]", response.elements);
}

}  // namespace game
