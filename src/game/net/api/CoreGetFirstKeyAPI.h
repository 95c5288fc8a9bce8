#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCore.h"

namespace game {

// Reads every core record of the player (the whole mirror).
class CoreGetFirstKeyAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/core";

    struct Response : ResponseBase {
        std::vector<wire::DbCore> cores{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
