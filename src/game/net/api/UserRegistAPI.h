#pragma once

#include <string>
#include <vector>

#include "game/net/api/Responses.h"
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

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(const RequestData& requestData);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(const RequestData& requestData);

protected:
    RequestSpec BuildRequest() const override;
};

}  // namespace game
