/*
 * Converts a player's identity to and from a JSON object. The order of the assignments in ToJson
 * is the order of the dumped text, which the record tests compare literally.
 */
#include "wire/DbUser.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbUser::ToJson() const {
    base::Json json = base::Json::object();
    json["user_id"] = userId;
    json["simple_id"] = simpleId;
    json["access_key"] = accessKey;
    return json;
}

base::Result<DbUser> DbUser::FromJson(const base::Json& json) {
    DbUser record;
    base::JsonReader fields(json, "DbUser");
    fields.Require("user_id", record.userId);
    fields.Require("simple_id", record.simpleId);
    fields.Require("access_key", record.accessKey);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
