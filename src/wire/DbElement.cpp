#include "wire/DbElement.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbElement::ToJson() const {
    base::Json json = base::Json::object();
    json["element_id"] = elementId;
    json["count"] = count;
    return json;
}

base::Result<DbElement> DbElement::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbElement"); !status) return status.error();
    DbElement record;
    auto elementId = ReadInt(json, "element_id");
    if (!elementId) return elementId.error();
    record.elementId = std::move(elementId).value();
    auto count = ReadInt(json, "count");
    if (!count) return count.error();
    record.count = std::move(count).value();
    return record;
}

}  // namespace wire
