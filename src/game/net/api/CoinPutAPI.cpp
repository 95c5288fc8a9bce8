/*
 * Sends a coin change as a PUT whose path carries the amount, for whichever endpoint the subclass
 * passed in.
 */
#include "game/net/api/CoinPutAPI.h"

#include "game/net/api/ShopLog.h"

namespace game {

BaseAPI::RequestSpec CoinPutAPI::MakeRequest(int count, const RequestData& requestData) const {
    base::Json body;
    body["dummy"] = requestData.dummy;
    // With m_endPoint "/coin" and a count of 5 the path is "/coin/5".
    return PutSpec(std::string(m_endPoint) + "/" + std::to_string(count), std::move(body));
}

BaseAPI::RequestSpec CoinPutAPI::BuildRequest() const { return MakeRequest(count, requestData); }

engine::Co<CoinPutAPI::Result> CoinPutAPI::Call(int count) {
    // Uses the argument and a default body, leaving the public fields unread.
    return CoCall(MakeRequest(count, RequestData{}));
}

std::optional<CoinPutAPI::Response> CoinPutAPI::ParseResponse(const base::Json& body) const {
    return CoinResponse::Read(body);
}

void CoinPutAPI::LogResponse(const Response& response) const {
    LogSuccess(CoinLine(response.coin));
}

}  // namespace game
