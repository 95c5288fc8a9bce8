/*
 * Converts a core record to and from a JSON object. The held JSON text travels as an ordinary
 * string, so its inner quotes are escaped and its content is not checked here.
 */
#include "wire/DbCore.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbCore::ToJson() const {
    base::Json json = base::Json::object();
    json["first_key"] = firstKey;
    json["second_key"] = secondKey;
    json["value"] = value;
    return json;
}

base::Result<DbCore> DbCore::FromJson(const base::Json& json) {
    DbCore record;
    base::JsonReader fields(json, "DbCore");
    fields.Require("first_key", record.firstKey);
    fields.Require("second_key", record.secondKey);
    fields.Require("value", record.value);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
