#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// A priced bundle of products, bought with coins.
struct DbProductSet {
    std::int32_t setId{};
    std::int32_t productType{};
    std::int32_t price{};
    std::vector<std::int32_t> productIds{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbProductSet> FromJson(const base::Json& json);

    bool operator==(const DbProductSet&) const = default;
};

}  // namespace wire
