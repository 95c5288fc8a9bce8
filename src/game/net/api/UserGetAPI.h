#pragma once

#include <string>
#include <vector>

#include "game/net/api/Responses.h"
#include "game/net/api/UserIdentityAPI.h"

namespace game {

// Reads the account named by the identity headers.
class UserGetAPI : public UserIdentityAPI {
public:
    static constexpr const char* END_POINT = "/user";

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
};

}  // namespace game
