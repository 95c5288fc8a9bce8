#include "wire/DbUser.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbUser::ToJson() const {
    base::Json json = base::Json::object();
    json["user_id"] = userId;
    json["simple_id"] = simpleId;
    json["access_key"] = accessKey;
    return json;
}

base::Result<DbUser> DbUser::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbUser"); !status) return status.error();
    DbUser record;
    auto userId = ReadString(json, "user_id");
    if (!userId) return userId.error();
    record.userId = std::move(userId).value();
    auto simpleId = ReadString(json, "simple_id");
    if (!simpleId) return simpleId.error();
    record.simpleId = std::move(simpleId).value();
    auto accessKey = ReadString(json, "access_key");
    if (!accessKey) return accessKey.error();
    record.accessKey = std::move(accessKey).value();
    return record;
}

}  // namespace wire
