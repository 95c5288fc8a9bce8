#pragma once

#include <functional>

#include "game/net/BaseAPI.h"
#include "wire/DbUser.h"

namespace game {

// The endpoints whose answer is the player's identity (registration, look-up, transfer): the
// `user` of the answer becomes the identity of this device in Database before the caller hears
// of it, so the very next request carries it.
class UserIdentityAPI : public BaseAPI {
public:
    struct Response : ResponseBase {
        wire::DbUser user{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    bool OnResponse(const base::Json& body) final;
};

}  // namespace game
