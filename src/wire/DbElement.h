#pragma once

#include <cstdint>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// An element counter. In an answer `count` is the total; in a request it is the amount to add.
struct DbElement {
    std::int32_t elementId{};
    std::int32_t count{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbElement> FromJson(const base::Json& json);

    bool operator==(const DbElement&) const = default;
};

}  // namespace wire
