#pragma once

#include <string>
#include <vector>

#include "game/net/api/Responses.h"
#include "game/net/api/UserIdentityAPI.h"

namespace game {

// Takes over the account that a simple id and transfer code name.
class TransferPostAPI : public UserIdentityAPI {
public:
    static constexpr const char* END_POINT = "/transfer";

    struct RequestData {
        std::string simple_id;
        std::string code;
    };
    // Set by the caller before each request.
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(const RequestData& requestData);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(const RequestData& requestData);

protected:
    RequestSpec BuildRequest() const override;
};

}  // namespace game
