/*
 * Keeps the identity and core records that the server sends. Each core value is restored to JSON
 * text, logged with its secrets masked, and stored only if its key names one of the two parsed
 * records. In a batch, a later value with the same key replaces an earlier one.
 */
#include "game/net/Database.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

void Database::updateUser(const wire::DbUser& user) {
    m_userId = user.userId;
    m_simpleId = user.simpleId;
    m_accessKey = user.accessKey;
    base::Log::Info(gameObject().name() + "\n  " + m_userId + "\n  " + m_simpleId);
}

void Database::updateCore(const std::vector<wire::DbCore>& cores) {
    for (const auto& core : cores) updateCore(core);
}

void Database::updateCore(const wire::DbCore& core) {
    const std::string json = CoreDataConverter::ConvertCoreValueToJSON(core.value);
    // The "User" and "Transfer" records hold the access key and the transfer code.
    base::Log::Info(gameObject().name() + "\n  " + core.firstKey + " : " + core.secondKey + "\n  " +
                    MaskSecretsForLog(json));
    if (core.secondKey != "coredatas1" && core.secondKey != "coredatas2") return;
    auto parsed = base::ParseJson(json, core.secondKey);
    // Text that does not parse becomes an empty object, so the stored record is reset to defaults
    // and the previous one is not kept.
    const base::Json object = parsed ? *parsed : base::Json::object();
    if (core.secondKey == "coredatas1") {
        m_coreData.entitiy1 = CoreEntity1::FromJson(object);
    } else {
        m_coreData.entitiy2 = CoreEntity2::FromJson(object);
    }
}

}  // namespace game
