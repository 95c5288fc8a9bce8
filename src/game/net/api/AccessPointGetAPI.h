#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/BaseAPI.h"

namespace game {

// Asks the default origin which origin every later request and bundle download goes to.
class AccessPointGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/access_point";

    struct Response : ResponseBase {
        std::string access_point{};
    };

    // Only an https origin is taken; another answer reaches onPostFailed as Unknown.
    static bool IsHttpsOrigin(std::string_view origin);

    // True once an answer has been received in this run; never reset.
    bool initialize = false;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
