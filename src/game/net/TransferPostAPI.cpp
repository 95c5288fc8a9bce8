/*
 * Sends a simple id and transfer code as JSON and, when the answer holds a readable user, stores
 * that identity in Database and then tells the caller.
 */
#include "game/net/TransferPostAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/Database.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine TransferPostAPI::RequestImpl() {
    engine::Json body;
    body["simple_id"] = requestData.simple_id;
    body["code"] = requestData.code;
    co_await Post(END_POINT, body);
}

bool TransferPostAPI::OnResponse(const engine::Json& body) {
    auto user = ParseMember<wire::DbUser>(body, "user");
    if (!user) return false;
    Response response;
    response.result = 0;
    response.user = std::move(*user);
    // Stored before the callback, so code in onPostSuccess already finds the new identity in
    // Database.
    if (Database* database = Database::instance()) database->updateUser(response.user);
    if (onPostSuccess) onPostSuccess(response);
    return true;
}

}  // namespace game
