#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads the account's current transfer code (made by the server).
class TransferGetAPI : public Endpoint<TransferResponse> {
public:
    static constexpr const char* END_POINT = "/transfer";

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call();

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
};

}  // namespace game
