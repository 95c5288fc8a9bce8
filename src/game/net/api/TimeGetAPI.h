#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/net/BaseAPI.h"

namespace game {

// Reads the server's current date and time.
class TimeGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/time";

    struct Response : ResponseBase {
        std::string time{};
    };

    // The server's date and time as ticks, in the zone the server answers in.
    std::function<void(base::Ticks)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
