/*
 * Sends a GET for the coin balance and reads the body as a CoinResponse; beyond what Endpoint
 * does, this class adds only a log line.
 */
#include "game/net/api/CoinGetAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec CoinGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<CoinGetAPI::Result> CoinGetAPI::Call() { return CoCall(BuildRequest()); }

std::optional<CoinGetAPI::Response> CoinGetAPI::ParseResponse(const base::Json& body) const {
    return CoinResponse::Read(body);
}

void CoinGetAPI::LogResponse(const Response& response) const {
    LogSuccess(CoinLine(response.coin));
}

}  // namespace game
