#pragma once

#include <string>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// A player's identity: `user_id`, the short `simple_id` read out for a transfer, and the secret
// `access_key`.
struct DbUser {
    std::string userId{};
    std::string simpleId{};
    std::string accessKey{};

    base::Json ToJson() const;
    // Fails (Error::Code::BadData) when a member is missing or of another type.
    static base::Result<DbUser> FromJson(const base::Json& json);

    bool operator==(const DbUser&) const = default;
};

}  // namespace wire
