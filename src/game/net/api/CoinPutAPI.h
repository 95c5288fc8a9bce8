#pragma once

#include <functional>
#include <string>

#include "game/net/BaseAPI.h"
#include "wire/DbCoin.h"

namespace game {

// The two coin changes: PUT <path>/<count> with a body of one `dummy` member, answered with the
// balance after the change. They change what the player owns, so they keep no time limit.
class CoinPutAPI : public BaseAPI {
public:
    struct Response : ResponseBase {
        wire::DbCoin coin{};
    };
    struct RequestData {
        int dummy = 0;
    };

    int count = 0;
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    explicit CoinPutAPI(const char* endPoint) : m_endPoint(endPoint) {}

    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
    bool usesTimeLimit() const override { return false; }

private:
    const char* m_endPoint;
};

}  // namespace game
