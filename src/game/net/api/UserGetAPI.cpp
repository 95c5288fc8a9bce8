/*
 * Gets the user without parameters; UserIdentityAPI parses and stores the answer.
 */
#include "game/net/api/UserGetAPI.h"

namespace game {

BaseAPI::RequestSpec UserGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<UserGetAPI::Result> UserGetAPI::Call() { return CoCall(BuildRequest()); }

}  // namespace game
