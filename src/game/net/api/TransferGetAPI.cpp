#include "game/net/api/TransferGetAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/ResponseParsing.h"

namespace game {

engine::Routine TransferGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool TransferGetAPI::OnResponse(const base::Json& body) {
    auto transfer = ParseMember<wire::DbTransfer>(body, "transfer");
    if (!transfer) return false;
    Response response;
    response.result = 0;
    response.transfer = std::move(*transfer);
    if (onPostSuccess) onPostSuccess(response);
    LogSuccess();
    return true;
}

}  // namespace game
