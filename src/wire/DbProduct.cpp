#include "wire/DbProduct.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbProduct::ToJson() const {
    base::Json json = base::Json::object();
    json["product_id"] = productId;
    json["element_id"] = elementId;
    json["count"] = count;
    return json;
}

base::Result<DbProduct> DbProduct::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbProduct"); !status) return status.error();
    DbProduct record;
    auto productId = ReadInt(json, "product_id");
    if (!productId) return productId.error();
    record.productId = std::move(productId).value();
    auto elementId = ReadInt(json, "element_id");
    if (!elementId) return elementId.error();
    record.elementId = std::move(elementId).value();
    auto count = ReadInt(json, "count");
    if (!count) return count.error();
    record.count = std::move(count).value();
    return record;
}

}  // namespace wire
