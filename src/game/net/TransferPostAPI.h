#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbUser.h"

namespace game {

// Takes over the account that a simple id and transfer code name.
class TransferPostAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/transfer";

    struct Response : ResponseBase {
        wire::DbUser user{};
    };

    struct RequestData {
        std::string simple_id;
        std::string code;
    };
    // Set by the caller before each request.
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const engine::Json& body) override;
};

}  // namespace game
