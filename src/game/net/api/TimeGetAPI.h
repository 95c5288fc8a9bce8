#pragma once

#include "base/DateTime.h"
#include "game/net/Endpoint.h"

namespace game {

// Reads the server's current date and time. The answer is the server's date and time as ticks,
// in the zone the server answers in.
class TimeGetAPI : public Endpoint<base::Ticks> {
public:
    static constexpr const char* END_POINT = "/time";

    // One call of its own (see Endpoint): the caller awaits its result. A missing or unreadable
    // time is a malformed answer.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
    // A missing or unreadable time also reaches onPostFailed (with result 0), so that a
    // waiting caller hears of it.
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
