#include "game/net/api/ElementAddAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ElementLog.h"

namespace game {

engine::Routine ElementAddAPI::RequestImpl() {
    co_await Post(
        std::string(END_POINT) + "/" + std::to_string(elementId) + "/" + std::to_string(count),
        base::Json::object());
}

bool ElementAddAPI::OnResponse(const base::Json& body) {
    auto element = ParseMember<wire::DbElement>(body, "element");
    if (!element) return false;
    Response response;
    response.result = 0;
    response.element = std::move(*element);
    if (onPostSuccess) onPostSuccess(response);
    LogElements(*this, "", {response.element});
    return true;
}

}  // namespace game
