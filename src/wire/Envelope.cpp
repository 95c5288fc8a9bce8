#include "wire/Envelope.h"

#include "wire/JsonField.h"

namespace wire {

base::Json Envelope::ToJson() const {
    base::Json json = base::Json::object();
    json["result"] = result;
    json["message"] = message;
    json["server_at"] = serverAt;
    return json;
}

base::Result<Envelope> Envelope::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "answer"); !status) return status.error();
    Envelope envelope;
    auto result = ReadInt(json, "result");
    if (!result) return result.error();
    envelope.result = *result;
    auto message = ReadString(json, "message");
    if (!message) return message.error();
    envelope.message = std::move(message).value();
    auto serverAt = ReadString(json, "server_at");
    if (!serverAt) return serverAt.error();
    envelope.serverAt = std::move(serverAt).value();
    return envelope;
}

}  // namespace wire
