#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "wire/DbCore.h"

namespace game {

// Stores core records on the server, each replacing the record with the same key pair.
class CorePostAPI : public Endpoint<ResponseBase> {
public:
    static constexpr const char* END_POINT = "/core";

    struct RequestData {
        std::vector<wire::DbCore> cores;
    };

    // A record of the player's (first key = Database.userId) holding the JSON text of `value`.
    // Logs "core.value : " and the text, with the access key and transfer code masked.
    static wire::DbCore CreateCore(const std::string& key, const base::Json& value);

    // Set fresh by the caller before each post; a later post without one resends it.
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(const RequestData& requestData);
    static RequestSpec MakeRequest(const RequestData& requestData);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
};

}  // namespace game
