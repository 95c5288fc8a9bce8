/*
 * Converts the members common to answers to and from JSON. FromJson asks for these three only and
 * accepts any integer result, including one that ErrorCode does not list.
 */
#include "wire/Envelope.h"

#include "base/JsonReader.h"

namespace wire {

base::Json Envelope::ToJson() const {
    base::Json json = base::Json::object();
    json["result"] = result;
    json["message"] = message;
    json["server_at"] = serverAt;
    return json;
}

base::Result<Envelope> Envelope::FromJson(const base::Json& json) {
    Envelope envelope;
    base::JsonReader fields(json, "answer");
    fields.Require("result", envelope.result);
    fields.Require("message", envelope.message);
    fields.Require("server_at", envelope.serverAt);
    if (auto status = fields.status(); !status) return status.error();
    return envelope;
}

}  // namespace wire
