#include "game/net/api/AccessPointGetAPI.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine AccessPointGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool AccessPointGetAPI::OnResponse(const base::Json& body) {
    auto access_point = base::JsonReader::Find<std::string>(body, "access_point");
    if (!access_point) return false;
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
