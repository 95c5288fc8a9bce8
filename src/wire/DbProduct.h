#pragma once

#include <cstdint>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// A shop product: grants `count` of element `element_id`.
struct DbProduct {
    std::int32_t productId{};
    std::int32_t elementId{};
    std::int32_t count{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbProduct> FromJson(const base::Json& json);

    bool operator==(const DbProduct&) const = default;
};

}  // namespace wire
