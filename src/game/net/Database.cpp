#include "game/net/Database.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Database::updateUser(const wire::DbUser& user) {
    m_userId = user.userId;
    m_simpleId = user.simpleId;
    m_accessKey = user.accessKey;
    engine::Log::Info(gameObject().name() + "\n  " + m_userId + "\n  " + m_simpleId);
}

void Database::updateCore(const std::vector<wire::DbCore>& cores) {
    for (const auto& core : cores) updateCore(core);
}

void Database::updateCore(const wire::DbCore& core) {
    const std::string json = CoreDataConverter::ConvertCoreValueToJSON(core.value);
    // The "User" and "Transfer" records hold the access key and the transfer code.
    engine::Log::Info(gameObject().name() + "\n  " + core.firstKey + " : " + core.secondKey +
                      "\n  " + MaskSecretsForLog(json));
    if (core.secondKey != "coredatas1" && core.secondKey != "coredatas2") return;
    auto parsed = engine::ParseJson(json, core.secondKey);
    const engine::Json object = parsed ? *parsed : engine::Json::object();
    if (core.secondKey == "coredatas1") {
        m_coreData.entitiy1 = CoreEntity1::FromJson(object);
    } else {
        m_coreData.entitiy2 = CoreEntity2::FromJson(object);
    }
}

}  // namespace game
