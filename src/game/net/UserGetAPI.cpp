/*
 * Fetches the user with a GET and stores the returned identity in Database before the success
 * callback runs.
 */
#include "game/net/UserGetAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/Database.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine UserGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool UserGetAPI::OnResponse(const engine::Json& body) {
    auto user = ParseMember<wire::DbUser>(body, "user");
    // Without a readable user, Database keeps its identity and onPostSuccess does not run.
    if (!user) return false;
    Response response;
    response.result = 0;
    response.user = std::move(*user);
    if (Database* database = Database::instance()) database->updateUser(response.user);
    if (onPostSuccess) onPostSuccess(response);
    return true;
}

}  // namespace game
