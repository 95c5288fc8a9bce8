#include "game/net/ResponseBase.h"

namespace game {

base::Result<ResponseBase> ResponseBase::FromJson(const base::Json& json) {
    const auto result = base::JsonInteger(json, "result");
    if (!result) {
        return base::Error::Make(base::Error::Code::BadData,
                                   "the answer has no numeric \"result\"");
    }
    ResponseBase envelope;
    envelope.result = static_cast<int>(*result);
    envelope.message = base::JsonString(json, "message").value_or("");
    envelope.server_at = base::JsonString(json, "server_at").value_or("");
    return envelope;
}

}  // namespace game
