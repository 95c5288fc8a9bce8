#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Adds amounts to several elements at once; no time limit.
class ElementAddListAPI : public Endpoint<ElementListResponse> {
public:
    static constexpr const char* END_POINT = "/element";

    struct RequestData {
        std::vector<wire::DbElement> elements;
    };
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(const RequestData& requestData);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(const RequestData& requestData);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
    bool addsOrSpends() const override { return true; }
};

}  // namespace game
