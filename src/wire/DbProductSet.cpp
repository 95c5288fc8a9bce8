#include "wire/DbProductSet.h"

#include "wire/JsonField.h"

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
    if (auto status = RequireObject(json, "DbProductSet"); !status) return status.error();
    DbProductSet record;
    auto setId = ReadInt(json, "set_id");
    if (!setId) return setId.error();
    record.setId = std::move(setId).value();
    auto productType = ReadInt(json, "product_type");
    if (!productType) return productType.error();
    record.productType = std::move(productType).value();
    auto price = ReadInt(json, "price");
    if (!price) return price.error();
    record.price = std::move(price).value();
    auto productIds = ReadIntArray(json, "product_ids");
    if (!productIds) return productIds.error();
    record.productIds = std::move(productIds).value();
    return record;
}

}  // namespace wire
