#include "wire/DbCore.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbCore::ToJson() const {
    base::Json json = base::Json::object();
    json["first_key"] = firstKey;
    json["second_key"] = secondKey;
    json["value"] = value;
    return json;
}

base::Result<DbCore> DbCore::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbCore"); !status) return status.error();
    DbCore record;
    auto firstKey = ReadString(json, "first_key");
    if (!firstKey) return firstKey.error();
    record.firstKey = std::move(firstKey).value();
    auto secondKey = ReadString(json, "second_key");
    if (!secondKey) return secondKey.error();
    record.secondKey = std::move(secondKey).value();
    auto value = ReadString(json, "value");
    if (!value) return value.error();
    record.value = std::move(value).value();
    return record;
}

}  // namespace wire
