/*
 * Converts a transfer code to and from a JSON object with the single member "code"; the text is
 * not checked for length or form.
 */
#include "wire/DbTransfer.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbTransfer::ToJson() const {
    base::Json json = base::Json::object();
    json["code"] = code;
    return json;
}

base::Result<DbTransfer> DbTransfer::FromJson(const base::Json& json) {
    DbTransfer record;
    base::JsonReader fields(json, "DbTransfer");
    fields.Require("code", record.code);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
