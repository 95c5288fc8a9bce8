/*
 * Posts a new registration to the path that UserGetAPI reads from; UserIdentityAPI handles the
 * user in the answer.
 */
#include "game/net/api/UserRegistAPI.h"

namespace game {

BaseAPI::RequestSpec UserRegistAPI::MakeRequest(const RequestData& requestData) {
    base::Json body;
    // Sent even when the caller leaves it at its default of 0.
    body["dummy"] = requestData.dummy;
    return PostSpec(END_POINT, std::move(body));
}

BaseAPI::RequestSpec UserRegistAPI::BuildRequest() const { return MakeRequest(requestData); }

engine::Co<UserRegistAPI::Result> UserRegistAPI::Call(const RequestData& requestData) {
    return CoCall(MakeRequest(requestData));
}

}  // namespace game
