/*
 * Posts several element changes in one request and reads the answer as a list of elements. Call
 * sends the data it is given, while BuildRequest sends the requestData field.
 */
#include "game/net/api/ElementAddListAPI.h"

#include "game/net/api/ElementLog.h"

namespace game {

BaseAPI::RequestSpec ElementAddListAPI::MakeRequest(const RequestData& requestData) {
    base::Json body;
    // Made an array before the loop, so that an empty list still sends an "elements" member
    // holding [].
    body["elements"] = base::Json::array();
    for (const auto& element : requestData.elements) body["elements"].push_back(element.ToJson());
    return PostSpec(END_POINT, std::move(body));
}

BaseAPI::RequestSpec ElementAddListAPI::BuildRequest() const { return MakeRequest(requestData); }

engine::Co<ElementAddListAPI::Result> ElementAddListAPI::Call(const RequestData& requestData) {
    return CoCall(MakeRequest(requestData));
}

std::optional<ElementAddListAPI::Response> ElementAddListAPI::ParseResponse(
    const base::Json& body) const {
    return ElementListResponse::Read(body);
}

void ElementAddListAPI::LogResponse(const Response& response) const {
    LogElements(*this, "", response.elements);
}

}  // namespace game
