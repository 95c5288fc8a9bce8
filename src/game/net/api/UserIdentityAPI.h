#pragma once

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// The endpoints whose answer is the player's identity (registration, look-up, transfer): the
// `user` of the answer becomes the identity of this device in Database before the caller hears
// of it, so the very next request carries it.
class UserIdentityAPI : public Endpoint<UserResponse> {
protected:
    std::optional<Response> ParseResponse(const base::Json& body) const final;
    void ApplyResponse(const Response& response) final;
    // Database logs the user id and the simple id as the success line.
    void LogResponse(const Response& /*response*/) const final {}
};

}  // namespace game
