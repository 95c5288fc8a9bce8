/*
 * Reads the envelope shared by all answers, where only `result` is required.
 */
#include "game/net/ResponseBase.h"

#include "base/JsonReader.h"

namespace game {

base::Result<ResponseBase> ResponseBase::FromJson(const base::Json& json) {
    const auto result = base::JsonReader::Find<std::int32_t>(json, "result");
    if (!result) {
        return base::Error::Make(base::Error::Code::BadData,
                                 "the answer has no numeric \"result\"");
    }
    ResponseBase envelope;
    envelope.result = static_cast<int>(*result);
    // A missing message or time stamp becomes an empty string and does not fail the answer, since
    // `result` alone tells success from refusal.
    envelope.message = base::JsonReader::Find<std::string>(json, "message").value_or("");
    envelope.server_at = base::JsonReader::Find<std::string>(json, "server_at").value_or("");
    return envelope;
}

}  // namespace game
