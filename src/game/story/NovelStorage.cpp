#include "game/story/NovelStorage.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "game/save/SaveSettings.h"
#include "game/save/UserDataManager.h"
#include "novel/FileEncryption.h"

namespace game::NovelStorage {
namespace {

// The save store's key; empty while no system scene holds the store.
std::string StoreKey() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    return store ? store->GetCryptKeyForNovel() : std::string();
}

// The key the store takes from its settings file (the built-in one when the file cannot be read,
// as the store does), for the times when no store is there to ask.
std::string SettingsKey() {
    auto settings = SaveSettings::LoadFile(SaveSettings::DefaultPath());
    return settings ? settings->novelKey : SaveSettings{}.novelKey;
}

}  // namespace

std::filesystem::path Folder() {
    const std::string persistent = engine::Application::persistentDataPath();
    if (persistent.empty()) return {};
    return std::filesystem::path(persistent) / "novel";
}

void UseGameKey(novel::FileEncryption& encryption) {
    // The store's key is read now and looked up again only while unknown: the engine's last
    // write runs as the scenes are taken down, maybe after the system scene. A run that starts at
    // the story builds it before the system scene, and its engine reads its files at once: until
    // the store is there, the key comes from the store's settings file.
    auto storeKey = std::make_shared<std::string>(StoreKey());
    auto settingsKey = std::make_shared<std::string>();
    encryption.SetKeyProvider([storeKey, settingsKey] {
        if (storeKey->empty()) *storeKey = StoreKey();
        if (!storeKey->empty()) return *storeKey;
        if (settingsKey->empty()) *settingsKey = SettingsKey();
        return *settingsKey;
    });
}

}  // namespace game::NovelStorage
