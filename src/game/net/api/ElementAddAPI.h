#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbElement.h"

namespace game {

// Adds a (possibly negative) amount to one element; no time limit, since it changes what the player
// owns.
class ElementAddAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/element";

    struct Response : ResponseBase {
        wire::DbElement element{};
    };

    int elementId = 0;
    int count = 0;
    struct RequestData {};
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
    bool usesTimeLimit() const override { return false; }
};

}  // namespace game
