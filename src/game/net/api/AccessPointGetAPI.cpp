/*
 * Fetches the origin for later requests and adopts it only if it starts with https. ParseResponse
 * turns a refused origin into no response, while OnResponse looks at the raw body first and
 * reports a refusal to onPostFailed. ApplyResponse stores an accepted origin.
 */
#include "game/net/api/AccessPointGetAPI.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/define/GameErrorCode.h"

namespace game {

bool AccessPointGetAPI::IsHttpsOrigin(std::string_view origin) {
    constexpr std::string_view Scheme = "https://";
    return origin.size() > Scheme.size() && origin.substr(0, Scheme.size()) == Scheme;
}

BaseAPI::RequestSpec AccessPointGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

bool AccessPointGetAPI::Refuses(const std::string& origin) const {
    if (IsHttpsOrigin(origin)) return false;
    base::Log::Error(gameObject().name() + " : refused an access point that is not https");
    return true;
}

engine::Co<AccessPointGetAPI::Result> AccessPointGetAPI::Call() { return CoCall(BuildRequest()); }

std::optional<AccessPointGetAPI::Response> AccessPointGetAPI::ParseResponse(
    const base::Json& body) const {
    std::optional<Response> response = AccessPointResponse::Read(body);
    if (response && Refuses(response->access_point)) return std::nullopt;
    return response;
}

bool AccessPointGetAPI::OnResponse(const base::Json& body) {
    const auto origin = base::JsonReader::Find<std::string>(body, "access_point");
    // A body without access_point is not refused here but goes on to Endpoint::OnResponse.
    if (origin && Refuses(*origin)) {
        if (onPostFailed()) {
            onPostFailed()(static_cast<int>(ErrorCode::Code::Unknown),
                           "The access point is not https.");
        }
        // Returning here bypasses the base handling, so the refused origin isn't applied.
        return true;
    }
    return Endpoint::OnResponse(body);
}

void AccessPointGetAPI::ApplyResponse(const Response& response) {
    SetAccessPoint(response.access_point);
    initialize = true;
}

void AccessPointGetAPI::LogResponse(const Response& response) const {
    LogSuccess(response.access_point);
}

}  // namespace game
