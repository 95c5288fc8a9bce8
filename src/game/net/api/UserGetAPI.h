#pragma once

#include <string>

#include "game/net/api/UserIdentityAPI.h"

namespace game {

// Reads the account named by the identity headers.
class UserGetAPI : public UserIdentityAPI {
public:
    static constexpr const char* END_POINT = "/user";

protected:
    engine::Routine RequestImpl() override;
};

}  // namespace game
