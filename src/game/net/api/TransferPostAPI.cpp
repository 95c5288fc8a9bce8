/*
 * Posts a simple id and a transfer code as a JSON body. The inherited UserIdentityAPI methods read
 * the user in the answer and store it in Database.
 */
#include "game/net/api/TransferPostAPI.h"

namespace game {

BaseAPI::RequestSpec TransferPostAPI::MakeRequest(const RequestData& requestData) {
    base::Json body;
    body["simple_id"] = requestData.simple_id;
    body["code"] = requestData.code;
    return PostSpec(END_POINT, std::move(body));
}

BaseAPI::RequestSpec TransferPostAPI::BuildRequest() const { return MakeRequest(requestData); }

engine::Co<TransferPostAPI::Result> TransferPostAPI::Call(const RequestData& requestData) {
    return CoCall(MakeRequest(requestData));
}

}  // namespace game
