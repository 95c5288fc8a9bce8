#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbElement.h"

namespace game {

// Reads every element total of the player.
class ElementGetListAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/element";

    struct Response : ResponseBase {
        std::vector<wire::DbElement> elements{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
