#pragma once

#include <string>

#include "game/net/api/UserIdentityAPI.h"

namespace game {

// Creates an account; the answer's identity becomes this device's.
class UserRegistAPI : public UserIdentityAPI {
public:
    static constexpr const char* END_POINT = "/user";

    struct RequestData {
        int dummy = 0;
    };
    RequestData requestData;

protected:
    engine::Routine RequestImpl() override;
};

}  // namespace game
