#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads the two coin counters.
class CoinGetAPI : public Endpoint<CoinResponse> {
public:
    static constexpr const char* END_POINT = "/coin";

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
};

}  // namespace game
