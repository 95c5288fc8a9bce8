/*
 * Fetches the records stored under the player's user id and passes them to the Database, if there
 * is one.
 */
#include "game/net/api/CoreGetFirstKeyAPI.h"

#include "game/net/Database.h"

namespace game {

BaseAPI::RequestSpec CoreGetFirstKeyAPI::BuildRequest() const {
    // A user id of "42" gives "/core/42"; without a Database the path ends in the bare slash.
    const std::string userId = Database::instance() ? Database::instance()->userId() : "";
    return GetSpec(std::string(END_POINT) + "/" + userId);
}

engine::Co<CoreGetFirstKeyAPI::Result> CoreGetFirstKeyAPI::Call() { return CoCall(BuildRequest()); }

std::optional<CoreGetFirstKeyAPI::Response> CoreGetFirstKeyAPI::ParseResponse(
    const base::Json& body) const {
    return CoreListResponse::Read(body);
}

void CoreGetFirstKeyAPI::ApplyResponse(const Response& response) {
    if (Database* database = Database::instance()) database->updateCore(response.cores);
}

}  // namespace game
