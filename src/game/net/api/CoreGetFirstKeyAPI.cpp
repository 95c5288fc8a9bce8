#include "game/net/api/CoreGetFirstKeyAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/Database.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine CoreGetFirstKeyAPI::RequestImpl() {
    const std::string userId = Database::instance() ? Database::instance()->userId() : "";
    co_await Get(std::string(END_POINT) + "/" + userId);
}

bool CoreGetFirstKeyAPI::OnResponse(const base::Json& body) {
    auto cores = ParseList<wire::DbCore>(body, "cores");
    if (!cores) return false;
    Response response;
    response.result = 0;
    response.cores = std::move(*cores);
    if (Database* database = Database::instance()) database->updateCore(response.cores);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess();
    return true;
}

}  // namespace game
