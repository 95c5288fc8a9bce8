#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/net/BaseAPI.h"
#include "wire/DbCore.h"

namespace game {

// Reads the player's core records with the listed second keys; a key without a record is
// simply missing from the answer.
class CoreGetAPI : public BaseAPI {
public:
    static constexpr const char* END_POINT = "/core";

    struct Response : ResponseBase {
        std::vector<wire::DbCore> cores;
    };

    // Set by the caller before each request.
    std::vector<std::string> secondKeyList;
    std::function<void(const Response&)> onPostSuccess;

    // "/core?search=" + the percent-encoded JSON {"key":[{"first_key","second_key"},…]}.
    std::string MakePath() const;

protected:
    engine::Routine RequestImpl() override;
    bool OnResponse(const base::Json& body) override;
};

}  // namespace game
