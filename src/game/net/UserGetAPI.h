#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbUser.h"

namespace game {

// Reads the account named by the identity headers.
class UserGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/user";

    struct Response : ResponseBase {
        wire::DbUser user{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const engine::Json& body) override;
};

}  // namespace game
