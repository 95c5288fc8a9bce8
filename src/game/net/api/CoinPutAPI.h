#pragma once

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// The two coin changes: PUT <path>/<count> with a body of one `dummy` member, answered with the
// balance after the change. They change what the player owns, so they keep no time limit.
class CoinPutAPI : public Endpoint<CoinResponse> {
public:
    struct RequestData {
        int dummy = 0;
    };

    int count = 0;
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(int count);

protected:
    explicit CoinPutAPI(const char* endPoint) : m_endPoint(endPoint) {}
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
    bool addsOrSpends() const override { return true; }

private:
    RequestSpec MakeRequest(int count, const RequestData& requestData) const;

    const char* m_endPoint;
};

}  // namespace game
