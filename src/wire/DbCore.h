#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// One core record: owner (`first_key`, a user id), what it holds (`second_key`) and the held JSON
// text (`value`).
struct DbCore {
    std::string firstKey{};
    std::string secondKey{};
    std::string value{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbCore> FromJson(const engine::Json& json);

    bool operator==(const DbCore&) const = default;
};

}  // namespace wire
