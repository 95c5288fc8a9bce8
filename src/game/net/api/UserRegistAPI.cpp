#include "game/net/api/UserRegistAPI.h"

namespace game {

engine::Routine UserRegistAPI::RequestImpl() {
    base::Json body;
    body["dummy"] = requestData.dummy;
    co_await Post(END_POINT, body);
}

}  // namespace game
