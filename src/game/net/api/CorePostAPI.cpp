#include "game/net/api/CorePostAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/CoreData.h"
#include "game/net/Database.h"

namespace game {

wire::DbCore CorePostAPI::CreateCore(const std::string& key, const base::Json& value) {
    wire::DbCore core;
    core.firstKey = Database::instance() ? Database::instance()->userId() : "";
    core.secondKey = key;
    core.value = base::DumpJson(value);
    base::Log::Info("core.value : " + MaskSecretsForLog(core.value));
    return core;
}

engine::Routine CorePostAPI::RequestImpl() {
    base::Json body;
    body["cores"] = base::Json::array();
    for (const auto& core : requestData.cores) body["cores"].push_back(core.ToJson());
    co_await Post(END_POINT, body);
}

bool CorePostAPI::OnResponse(const base::Json& body) {
    auto envelope = ResponseBase::FromJson(body);
    if (!envelope) return false;
    if (onPostSuccess) onPostSuccess(*envelope);
    LogSuccess();
    return true;
}

}  // namespace game
