#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads every core record of the player (the whole mirror).
class CoreGetFirstKeyAPI : public Endpoint<CoreListResponse> {
public:
    static constexpr const char* END_POINT = "/core";

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void ApplyResponse(const Response& response) override;
};

}  // namespace game
