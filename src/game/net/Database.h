#pragma once

#include <string>
#include <vector>

#include "game/External/SingletonComponent.h"
#include "game/net/CoreData.h"
#include "wire/DbCore.h"
#include "wire/DbUser.h"

namespace game {

// The player's server identity, sent with every request, and the parsed "coredatas1" and
// "coredatas2" records of this run.
class Database : public External::SingletonComponent<Database> {
public:
    const std::string& userId() const { return m_userId; }
    const std::string& simpleId() const { return m_simpleId; }
    const std::string& accessKey() const { return m_accessKey; }
    CoreData& coreData() { return m_coreData; }

    // Takes the identity the server handed out (or the one saved on this device). Logs the
    // user id and the simple id, never the access key.
    void updateUser(const wire::DbUser& user);
    void updateCore(const std::vector<wire::DbCore>& cores);
    void updateCore(const wire::DbCore& core);

private:
    std::string m_userId;
    std::string m_simpleId;
    std::string m_accessKey;
    CoreData m_coreData;
};

}  // namespace game
