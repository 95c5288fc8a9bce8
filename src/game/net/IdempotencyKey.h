#pragma once

#include <string>

namespace game {

// The "Idempotency-Key" a request that adds or spends carries: chosen fresh for each player
// action and sent unchanged on every retry of it, so the server makes the change once even when
// an answer is lost after it committed.
class IdempotencyKey {
public:
    static constexpr const char* Header = "Idempotency-Key";

    // A random (version 4) UUID: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string New();
};

}  // namespace game
