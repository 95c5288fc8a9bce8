#pragma once

#include <string>

#include "base/Json.h"
#include "base/Result.h"
#include "wire/ErrorCode.h"

namespace wire {

// The members every answer carries: `result` (0 success, otherwise an ErrorCode value),
// `message` (a sentence for the log) and `server_at` (the server's time stamp of the answer).
struct Envelope {
    int result = 0;
    std::string message;
    std::string serverAt;

    // A JSON object holding the three members; callers add the endpoint's own members to it.
    base::Json ToJson() const;
    // Reads the three members of an answer; fails when one is missing or of another type.
    static base::Result<Envelope> FromJson(const base::Json& json);

    bool ok() const { return result == ToInt(ErrorCode::Success); }
    bool operator==(const Envelope&) const = default;
};

}  // namespace wire
