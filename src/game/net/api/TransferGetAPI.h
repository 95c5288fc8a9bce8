#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbTransfer.h"

namespace game {

// Reads the account's current transfer code (made by the server).
class TransferGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/transfer";

    struct Response : ResponseBase {
        wire::DbTransfer transfer{};
    };

    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
