#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads one element total.
class ElementGetAPI : public Endpoint<ElementResponse> {
public:
    static constexpr const char* END_POINT = "/element";

    int elementId = 0;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(int elementId);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(int elementId);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
};

}  // namespace game
