#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCore.h"

namespace game {

// Stores core records on the server, each replacing the record with the same key pair.
class CorePostAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/core";

    struct RequestData {
        std::vector<wire::DbCore> cores;
    };
    using Response = ResponseBase;

    // A record of the player's (first key = Database.userId) holding the JSON text of `value`.
    // Logs "core.value : " and the text, with the access key and transfer code masked.
    static wire::DbCore CreateCore(const std::string& key, const base::Json& value);

    // Set fresh by the caller before each post; a later post without one resends it.
    RequestData requestData;
    std::function<void(const Response&)> onPostSuccess;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
