/*
 * Converts an element counter to and from a JSON object. Nothing here limits the sign of the
 * count, so an amount of -5 passes through unchanged.
 */
#include "wire/DbElement.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbElement::ToJson() const {
    base::Json json = base::Json::object();
    json["element_id"] = elementId;
    json["count"] = count;
    return json;
}

base::Result<DbElement> DbElement::FromJson(const base::Json& json) {
    DbElement record;
    base::JsonReader fields(json, "DbElement");
    fields.Require("element_id", record.elementId);
    fields.Require("count", record.count);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
