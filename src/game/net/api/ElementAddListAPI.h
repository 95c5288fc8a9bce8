#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbElement.h"

namespace game {

// Adds amounts to several elements at once; no time limit.
class ElementAddListAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/element";

    struct Response : ResponseBase {
        std::vector<wire::DbElement> elements{};
    };

    struct RequestData {
        std::vector<wire::DbElement> elements;
    };
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
    bool usesTimeLimit() const override { return false; }
};

}  // namespace game
