#pragma once

#include <string>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// The account's current transfer code.
struct DbTransfer {
    std::string code{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbTransfer> FromJson(const base::Json& json);

    bool operator==(const DbTransfer&) const = default;
};

}  // namespace wire
