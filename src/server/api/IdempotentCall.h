#pragma once

#include "server/api/Call.h"

namespace server {

// A request that adds or spends, made at most once per "Idempotency-Key": the client sends the
// same key on every retry of one player action, so a retry after a lost answer gets the first
// answer again instead of a second charge. Without the header the endpoint runs as it is.
class IdempotentCall {
public:
    using Endpoint = Reply (*)(Call&);

    // Runs `endpoint` for `call` under the request's key. A malformed key, or a key kept for
    // another method, path or body, is ValidationError and changes nothing.
    static Reply Run(Call& call, Endpoint endpoint);

    // 1 to 64 characters of A-Z a-z 0-9 _ -.
    static bool IsWellFormedKey(const std::string& key);
};

}  // namespace server
