#include "game/net/api/VersionGetAPI.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine VersionGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool VersionGetAPI::OnResponse(const base::Json& body) {
    auto access_point = base::JsonReader::Find<std::string>(body, "access_point");
    if (!access_point) return false;
    Response response;
    response.result = 0;
    response.access_point = std::move(*access_point);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess(response.access_point);
    return true;
}

RequestHeaders VersionGetAPI::requestHeader() const {
    RequestHeaders headers = BaseAPI::requestHeader();
    for (auto& [name, value] : headers) {
        if (name == "APP-VERSION") value = "0.0.0";
    }
    return headers;
}

}  // namespace game
