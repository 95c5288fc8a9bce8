#pragma once

#include <cstdint>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// An element counter. In an answer `count` is the total; in a request it is the amount to add.
struct DbElement {
    std::int32_t elementId{};
    std::int32_t count{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbElement> FromJson(const engine::Json& json);

    bool operator==(const DbElement&) const = default;
};

}  // namespace wire
