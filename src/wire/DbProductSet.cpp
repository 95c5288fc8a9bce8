/*
 * Converts a product set to and from a JSON object. The ids become a JSON array in their vector
 * order, and one id that is not an integer fails the whole record.
 */
#include "wire/DbProductSet.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbProductSet::ToJson() const {
    base::Json json = base::Json::object();
    json["set_id"] = setId;
    json["product_type"] = productType;
    json["price"] = price;
    json["product_ids"] = productIds;
    return json;
}

base::Result<DbProductSet> DbProductSet::FromJson(const base::Json& json) {
    DbProductSet record;
    base::JsonReader fields(json, "DbProductSet");
    fields.Require("set_id", record.setId);
    fields.Require("product_type", record.productType);
    fields.Require("price", record.price);
    fields.Require("product_ids", record.productIds);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
