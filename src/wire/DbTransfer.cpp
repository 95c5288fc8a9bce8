#include "wire/DbTransfer.h"

#include "wire/JsonField.h"

namespace wire {

engine::Json DbTransfer::ToJson() const {
    engine::Json json = engine::Json::object();
    json["code"] = code;
    return json;
}

engine::Result<DbTransfer> DbTransfer::FromJson(const engine::Json& json) {
    if (auto status = RequireObject(json, "DbTransfer"); !status) return status.error();
    DbTransfer record;
    auto code = ReadString(json, "code");
    if (!code) return code.error();
    record.code = std::move(code).value();
    return record;
}

}  // namespace wire
