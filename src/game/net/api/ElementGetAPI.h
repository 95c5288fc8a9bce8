#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbElement.h"

namespace game {

// Reads one element total.
class ElementGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/element";

    struct Response : ResponseBase {
        wire::DbElement element{};
    };

    int elementId = 0;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
