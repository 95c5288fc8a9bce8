#include "wire/DbTransfer.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbTransfer::ToJson() const {
    base::Json json = base::Json::object();
    json["code"] = code;
    return json;
}

base::Result<DbTransfer> DbTransfer::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbTransfer"); !status) return status.error();
    DbTransfer record;
    auto code = ReadString(json, "code");
    if (!code) return code.error();
    record.code = std::move(code).value();
    return record;
}

}  // namespace wire
