#include "game/net/api/ElementAddListAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"
#include "game/net/api/ElementLog.h"

namespace game {

engine::Routine ElementAddListAPI::RequestImpl() {
    base::Json body;
    body["elements"] = base::Json::array();
    for (const auto& element : requestData.elements) body["elements"].push_back(element.ToJson());
    co_await Post(END_POINT, body);
}

bool ElementAddListAPI::OnResponse(const base::Json& body) {
    auto elements = ParseList<wire::DbElement>(body, "elements");
    if (!elements) return false;
    Response response;
    response.result = 0;
    response.elements = std::move(*elements);
    if (onPostSuccess) onPostSuccess(response);
    LogElements(*this, "", response.elements);
    return true;
}

}  // namespace game
