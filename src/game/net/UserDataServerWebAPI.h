#pragma once

#include "game/save/UserDataServer.h"

namespace game {

// The save store's server side over the web API: save records go up as core records through
// CorePostAPI, and the saved identity becomes the request identity in Database.
class UserDataServerWebAPI final : public UserDataServer {
public:
    bool isUseAPI() const override;
    void PostCores(std::vector<std::pair<SaveDataType, base::Json>> records,
                   OnSuccess onSuccess) override;
    void ReferToDatabase(const UserSaveData::UserData& user) override;
};

}  // namespace game
