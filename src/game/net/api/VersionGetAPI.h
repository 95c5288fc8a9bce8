#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Asks for the newest app version; sends APP-VERSION "0.0.0" and leaves the access point alone.
class VersionGetAPI : public Endpoint<AccessPointResponse> {
public:
    static constexpr const char* END_POINT = "/access_point";

    RequestHeaders requestHeader() const override;
    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
};

}  // namespace game
