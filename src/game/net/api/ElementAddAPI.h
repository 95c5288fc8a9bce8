#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Adds a (possibly negative) amount to one element; no time limit, since it changes what the player
// owns.
class ElementAddAPI : public Endpoint<ElementResponse> {
public:
    static constexpr const char* END_POINT = "/element";

    int elementId = 0;
    int count = 0;
    struct RequestData {};
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(int elementId, int count);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(int elementId, int count);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
    bool addsOrSpends() const override { return true; }
};

}  // namespace game
