/*
 * Gets one element by the id in the URL path and reads it from the answer. Call takes the id as an
 * argument, and BuildRequest takes it from the field.
 */
#include "game/net/api/ElementGetAPI.h"

#include "game/net/api/ElementLog.h"

namespace game {

BaseAPI::RequestSpec ElementGetAPI::MakeRequest(int elementId) {
    // Id 7 gives "/element/7"; without the id the path would be the one ElementGetListAPI uses.
    return GetSpec(std::string(END_POINT) + "/" + std::to_string(elementId));
}

BaseAPI::RequestSpec ElementGetAPI::BuildRequest() const { return MakeRequest(elementId); }

engine::Co<ElementGetAPI::Result> ElementGetAPI::Call(int elementId) {
    return CoCall(MakeRequest(elementId));
}

std::optional<ElementGetAPI::Response> ElementGetAPI::ParseResponse(const base::Json& body) const {
    return ElementResponse::Read(body);
}

void ElementGetAPI::LogResponse(const Response& response) const {
    LogElements(*this, "", {response.element});
}

}  // namespace game
