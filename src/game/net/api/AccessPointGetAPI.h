#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Asks the default origin which origin every later request and bundle download goes to.
class AccessPointGetAPI : public Endpoint<AccessPointResponse> {
public:
    static constexpr const char* END_POINT = "/access_point";

    // True once an answer has been received in this run; never reset.
    bool initialize = false;

    // "https://" and a host: the only origins an answer may name, since every later request
    // carries the access key.
    static bool IsHttpsOrigin(std::string_view origin);

    // One call of its own (see Endpoint): the caller awaits its result. An origin that is not
    // https is a malformed answer, and the origin in use is kept.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void ApplyResponse(const Response& response) override;
    void LogResponse(const Response& response) const override;
    // An origin that is not https also reaches onPostFailed, with ErrorCode Unknown.
    bool OnResponse(const base::Json& body) override;

private:
    // True, with the refusal logged, for an origin that is not https.
    bool Refuses(const std::string& origin) const;
};

}  // namespace game
