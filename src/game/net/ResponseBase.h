#pragma once

#include <string>

#include "base/Json.h"
#include "base/Result.h"

namespace game {

// The envelope of every answer: `result` 0 on success or an ErrorCode value, the server's
// `message` for a failure, and its time stamp `server_at` (not read).
struct ResponseBase {
    int result = 0;
    std::string message;
    std::string server_at;

    // Fails on a body that is not an object or whose `result` is missing or not a number: such
    // an answer is malformed, not a success.
    static base::Result<ResponseBase> FromJson(const base::Json& json);
};

}  // namespace game
