/*
 * Gets the transfer data of the account; TransferPostAPI uses the same path, so only the HTTP
 * method separates the two.
 */
#include "game/net/api/TransferGetAPI.h"

namespace game {

BaseAPI::RequestSpec TransferGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<TransferGetAPI::Result> TransferGetAPI::Call() { return CoCall(BuildRequest()); }

std::optional<TransferGetAPI::Response> TransferGetAPI::ParseResponse(
    const base::Json& body) const {
    return TransferResponse::Read(body);
}

}  // namespace game
