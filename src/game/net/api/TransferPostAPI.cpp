#include "game/net/api/TransferPostAPI.h"

namespace game {

engine::Routine TransferPostAPI::RequestImpl() {
    base::Json body;
    body["simple_id"] = requestData.simple_id;
    body["code"] = requestData.code;
    co_await Post(END_POINT, body);
}

}  // namespace game
