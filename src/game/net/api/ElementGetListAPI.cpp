#include "game/net/api/ElementGetListAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ElementLog.h"

namespace game {

engine::Routine ElementGetListAPI::RequestImpl() { co_await Get(END_POINT); }

bool ElementGetListAPI::OnResponse(const base::Json& body) {
    auto elements = ParseList<wire::DbElement>(body, "elements");
    if (!elements) return false;
    Response response;
    response.result = 0;
    response.elements = std::move(*elements);
    if (onPostSuccess) onPostSuccess(response);
    LogElements(*this, "[" + std::to_string(response.elements.size()) + "]", response.elements);
    return true;
}

}  // namespace game
