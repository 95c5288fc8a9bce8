#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"

namespace game {

// Asks for the newest app version; sends APP-VERSION "0.0.0" and leaves the access point alone.
class VersionGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/access_point";

    struct Response : ResponseBase {
        std::string access_point{};
    };

    std::function<void(const Response&)> onPostSuccess;
    RequestHeaders requestHeader() const override;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
