#pragma once

#include <cstdint>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// A shop product: grants `count` of element `element_id`.
struct DbProduct {
    std::int32_t productId{};
    std::int32_t elementId{};
    std::int32_t count{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbProduct> FromJson(const engine::Json& json);

    bool operator==(const DbProduct&) const = default;
};

}  // namespace wire
