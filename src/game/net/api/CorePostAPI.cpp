/*
 * Packs core records into one POST and reads back just the common response envelope. Callers can
 * make records with CreateCore, then pass them to Call or leave them in requestData for
 * BuildRequest.
 */
#include "game/net/api/CorePostAPI.h"

#include "base/Log.h"
#include "game/net/CoreData.h"
#include "game/net/Database.h"

namespace game {

wire::DbCore CorePostAPI::CreateCore(const std::string& key, const base::Json& value) {
    wire::DbCore core;
    core.firstKey = Database::instance() ? Database::instance()->userId() : "";
    core.secondKey = key;
    // The value is held as JSON text, not as a nested object.
    core.value = base::DumpJson(value);
    base::Log::Info("core.value : " + MaskSecretsForLog(core.value));
    return core;
}

BaseAPI::RequestSpec CorePostAPI::MakeRequest(const RequestData& requestData) {
    base::Json body;
    // Set first so that an empty list is sent as [] and not left out.
    body["cores"] = base::Json::array();
    for (const auto& core : requestData.cores) body["cores"].push_back(core.ToJson());
    return PostSpec(END_POINT, std::move(body));
}

BaseAPI::RequestSpec CorePostAPI::BuildRequest() const { return MakeRequest(requestData); }

engine::Co<CorePostAPI::Result> CorePostAPI::Call(const RequestData& requestData) {
    return CoCall(MakeRequest(requestData));
}

std::optional<CorePostAPI::Response> CorePostAPI::ParseResponse(const base::Json& body) const {
    auto envelope = ResponseBase::FromJson(body);
    if (!envelope) return std::nullopt;
    return std::move(envelope).value();
}

}  // namespace game
