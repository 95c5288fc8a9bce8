#include "game/story/NovelStorage.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "game/save/UserDataManager.h"
#include "novel/FileEncryption.h"

namespace game::NovelStorage {
namespace {

std::string Key() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    return store ? store->GetCryptKeyForNovel() : std::string();
}

}  // namespace

std::filesystem::path Folder() {
    const std::string persistent = engine::Application::persistentDataPath();
    if (persistent.empty()) return {};
    return std::filesystem::path(persistent) / "novel";
}

void UseGameKey(novel::FileEncryption& encryption) {
    // Read now, while the system scene is surely there, and looked up again only while
    // unknown: the engine's last write runs as the scenes are taken down.
    auto key = std::make_shared<std::string>(Key());
    encryption.SetKeyProvider([key] {
        if (key->empty()) *key = Key();
        return *key;
    });
}

}  // namespace game::NovelStorage
