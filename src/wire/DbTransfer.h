#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// The account's current transfer code.
struct DbTransfer {
    std::string code{};

    engine::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static engine::Result<DbTransfer> FromJson(const engine::Json& json);

    bool operator==(const DbTransfer&) const = default;
};

}  // namespace wire
