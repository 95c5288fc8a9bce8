#pragma once

#include <string>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// One core record: owner (`first_key`, a user id), what it holds (`second_key`) and the held JSON
// text (`value`).
struct DbCore {
    std::string firstKey{};
    std::string secondKey{};
    std::string value{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbCore> FromJson(const base::Json& json);

    bool operator==(const DbCore&) const = default;
};

}  // namespace wire
