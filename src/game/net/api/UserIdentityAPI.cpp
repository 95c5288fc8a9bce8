#include "game/net/api/UserIdentityAPI.h"

#include "game/net/Database.h"
#include "game/net/ResponseParsing.h"

namespace game {

bool UserIdentityAPI::OnResponse(const base::Json& body) {
    auto user = ParseMember<wire::DbUser>(body, "user");
    if (!user) return false;
    Response response;
    response.user = std::move(*user);
    // Database logs the user id and the simple id as the success line.
    if (Database* database = Database::instance()) database->updateUser(response.user);
    if (onPostSuccess) onPostSuccess(response);
    return true;
}

}  // namespace game
