#pragma once

#include <cstdint>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// The two coin counters; the balance shown is their sum.
struct DbCoin {
    std::int32_t coin{};
    std::int32_t coinFree{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbCoin> FromJson(const engine::Json& json);

    bool operator==(const DbCoin&) const = default;
};

}  // namespace wire
