#pragma once

#include <cstdint>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// The two coin counters; the balance shown is their sum.
struct DbCoin {
    std::int32_t coin{};
    std::int32_t coinFree{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbCoin> FromJson(const base::Json& json);

    bool operator==(const DbCoin&) const = default;
};

}  // namespace wire
