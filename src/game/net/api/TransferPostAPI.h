#pragma once

#include <string>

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

protected:
    engine::Routine RequestImpl() override;
};

}  // namespace game
