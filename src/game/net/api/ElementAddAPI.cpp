/*
 * Posts a change to one element's count, with both numbers in the URL path, and reads back the
 * element in the answer. BuildRequest takes the numbers from the fields and Call from its
 * arguments, but both go through MakeRequest.
 */
#include "game/net/api/ElementAddAPI.h"

#include "game/net/api/ElementLog.h"

namespace game {

BaseAPI::RequestSpec ElementAddAPI::MakeRequest(int elementId, int count) {
    // Element 5 with count -2 gives "/element/5/-2"; the path carries everything, so the body is
    // an empty object.
    return PostSpec(
        std::string(END_POINT) + "/" + std::to_string(elementId) + "/" + std::to_string(count),
        base::Json::object());
}

BaseAPI::RequestSpec ElementAddAPI::BuildRequest() const { return MakeRequest(elementId, count); }

engine::Co<ElementAddAPI::Result> ElementAddAPI::Call(int elementId, int count) {
    // The parameters hide the fields of the same names, which are neither read nor changed here.
    return CoCall(MakeRequest(elementId, count));
}

std::optional<ElementAddAPI::Response> ElementAddAPI::ParseResponse(const base::Json& body) const {
    return ElementResponse::Read(body);
}

void ElementAddAPI::LogResponse(const Response& response) const {
    LogElements(*this, "", {response.element});
}

}  // namespace game
