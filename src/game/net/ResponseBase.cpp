#include "game/net/ResponseBase.h"

namespace game {

engine::Result<ResponseBase> ResponseBase::FromJson(const engine::Json& json) {
    const auto result = engine::JsonInteger(json, "result");
    if (!result) {
        return engine::Error::Make(engine::Error::Code::BadData,
                                   "the answer has no numeric \"result\"");
    }
    ResponseBase envelope;
    envelope.result = static_cast<int>(*result);
    envelope.message = engine::JsonString(json, "message").value_or("");
    envelope.server_at = engine::JsonString(json, "server_at").value_or("");
    return envelope;
}

}  // namespace game
