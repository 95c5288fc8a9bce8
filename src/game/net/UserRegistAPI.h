/*
 * Declares the request that creates an account, on the same path that UserGetAPI reads with a GET.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbUser.h"

namespace game {

// Creates an account; the answer's identity becomes this device's.
class UserRegistAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/user";

    struct Response : ResponseBase {
        wire::DbUser user{};
    };

    // Nothing needs sending, so a placeholder member gives the post a body of {"dummy":0}.
    struct RequestData {
        int dummy = 0;
    };
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const engine::Json& body) override;
};

}  // namespace game
