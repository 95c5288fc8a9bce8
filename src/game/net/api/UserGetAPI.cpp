#include "game/net/api/UserGetAPI.h"

namespace game {

engine::Routine UserGetAPI::RequestImpl() { co_await Get(END_POINT); }

}  // namespace game
