/*
 * Reads the user from an identity answer and passes it to Database.
 */
#include "game/net/api/UserIdentityAPI.h"

#include "game/net/Database.h"

namespace game {

std::optional<UserIdentityAPI::Response> UserIdentityAPI::ParseResponse(
    const base::Json& body) const {
    return UserResponse::Read(body);
}

void UserIdentityAPI::ApplyResponse(const Response& response) {
    // Without a Database instance the user is not stored, and no error is raised.
    if (Database* database = Database::instance()) database->updateUser(response.user);
}

}  // namespace game
