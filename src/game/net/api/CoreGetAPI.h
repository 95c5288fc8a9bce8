#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads the player's core records with the listed second keys; a key without a record is
// simply missing from the answer.
class CoreGetAPI : public Endpoint<CoreListResponse> {
public:
    static constexpr const char* END_POINT = "/core";

    // Set by the caller before each request.
    std::vector<std::string> secondKeyList;

    // "/core?search=" + the percent-encoded JSON {"key":[{"first_key","second_key"},…]}.
    std::string MakePath() const;
    static std::string MakePath(const std::vector<std::string>& secondKeyList);

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(const std::vector<std::string>& secondKeyList);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void ApplyResponse(const Response& response) override;
};

}  // namespace game
