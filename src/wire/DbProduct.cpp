/*
 * Converts a shop product to and from a JSON object. FromJson checks the members' types only;
 * whether the element id exists in a catalogue is left to the caller.
 */
#include "wire/DbProduct.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbProduct::ToJson() const {
    base::Json json = base::Json::object();
    json["product_id"] = productId;
    json["element_id"] = elementId;
    json["count"] = count;
    return json;
}

base::Result<DbProduct> DbProduct::FromJson(const base::Json& json) {
    DbProduct record;
    base::JsonReader fields(json, "DbProduct");
    fields.Require("product_id", record.productId);
    fields.Require("element_id", record.elementId);
    fields.Require("count", record.count);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
