#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// A priced bundle of products, bought with coins.
struct DbProductSet {
    std::int32_t setId{};
    std::int32_t productType{};
    std::int32_t price{};
    std::vector<std::int32_t> productIds{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbProductSet> FromJson(const engine::Json& json);

    bool operator==(const DbProductSet&) const = default;
};

}  // namespace wire
