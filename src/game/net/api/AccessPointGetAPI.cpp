#include "game/net/api/AccessPointGetAPI.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/define/GameErrorCode.h"
#include "game/net/ResponseParsing.h"

namespace game {

bool AccessPointGetAPI::IsHttpsOrigin(std::string_view origin) {
    constexpr std::string_view Scheme = "https://";
    return origin.size() > Scheme.size() && origin.substr(0, Scheme.size()) == Scheme;
}

engine::Routine AccessPointGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool AccessPointGetAPI::OnResponse(const base::Json& body) {
    auto access_point = base::JsonReader::Find<std::string>(body, "access_point");
    if (!access_point) return false;
    // Every later request carries the access key: an origin that is not https is refused
    // and the current one kept.
    if (!IsHttpsOrigin(*access_point)) {
        base::Log::Error(gameObject().name() + " : refused an access point that is not https");
        if (onPostFailed())
            onPostFailed()(static_cast<int>(ErrorCode::Code::Unknown),
                           "The access point is not https.");
        return true;
    }
    Response response;
    response.result = 0;
    response.access_point = std::move(*access_point);
    SetAccessPoint(response.access_point);
    if (onPostSuccess) onPostSuccess(response);
    initialize = true;
    LogSuccess(response.access_point);
    return true;
}

}  // namespace game
