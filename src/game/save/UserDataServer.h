#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "game/save/SaveDataType.h"
#include "game/save/UserSaveData.h"

namespace game {

// What the save store needs from the game server side. The web API layer implements it and
// hands it to UserDataManager::SetServer; until then there is none and the server counts as not
// in use (every category is local, nothing is posted).
class UserDataServer {
public:
    using OnSuccess = std::function<void(const base::Json& response)>;

    virtual ~UserDataServer() = default;

    // The web API manager's isUseAPI.
    virtual bool isUseAPI() const = 0;
    // Posts one core record per (category, record JSON) pair, in order, showing the busy
    // indicator while it runs; calls onSuccess with the answer. Failures go to the web API
    // frame's common handling and never reach the store.
    virtual void PostCores(std::vector<std::pair<SaveDataType, base::Json>> records,
                           OnSuccess onSuccess) = 0;
    // Copies the identity into the server-data mirror used for request headers.
    virtual void ReferToDatabase(const UserSaveData::UserData& user) = 0;
};

}  // namespace game
