/*
 * Gets the access point with a fixed app version in the request headers, and logs the string it
 * receives.
 */
#include "game/net/api/VersionGetAPI.h"

namespace game {

RequestHeaders VersionGetAPI::requestHeader() const {
    RequestHeaders headers = BaseAPI::requestHeader();
    // Bound by reference so that the assignment changes the local headers; the other headers stay
    // as BaseAPI made them, and a missing APP-VERSION is not added.
    for (auto& [name, value] : headers) {
        if (name == "APP-VERSION") value = "0.0.0";
    }
    return headers;
}

BaseAPI::RequestSpec VersionGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<VersionGetAPI::Result> VersionGetAPI::Call() { return CoCall(BuildRequest()); }

std::optional<VersionGetAPI::Response> VersionGetAPI::ParseResponse(const base::Json& body) const {
    return AccessPointResponse::Read(body);
}

void VersionGetAPI::LogResponse(const Response& response) const {
    LogSuccess(response.access_point);
}

}  // namespace game
