/*
 * Keeps loaded pictures by key and reports the wanted one through the display callback. Show and
 * Preload share one load path, and an arrival is displayed only if its key is the wanted one at
 * that moment. A generation number, raised by Unload, separates current loads from abandoned ones.
 */
#include "game/hub/CharacterPictureCache.h"

#include "engine/core/Component.h"
#include "base/Log.h"
#include "game/bundles/ResourceLoader.h"

namespace game {

CharacterPictureCache::CharacterPictureCache(engine::Component& owner, OnDisplay onDisplay)
    : m_owner(owner), m_onDisplay(std::move(onDisplay)) {
    m_loader = [](std::string key, std::function<void(engine::ui::Sprite)> onLoaded,
                  std::function<void()> onFailed) {
        return ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(
            std::move(key), std::move(onLoaded), std::move(onFailed), true);
    };
}

void CharacterPictureCache::Show(const std::string& key) {
    if (key.empty()) {
        base::Log::Warning("CharacterLoad : no picture key");
        return;
    }
    // Set before the cache check, so a cached picture also stops earlier loads from being
    // displayed when they arrive.
    m_wanted = key;
    if (IsCached(key)) {
        Display(key);
        return;
    }
    Load(key);
}

void CharacterPictureCache::Preload(const std::string& key) {
    if (key.empty()) {
        base::Log::Warning("CharacterLoad : no picture key");
        return;
    }
    if (!IsCached(key)) Load(key);
}

void CharacterPictureCache::Load(const std::string& key) {
    // One load per key at a time; its arrival serves whoever wants it then.
    if (auto it = m_loading.find(key); it != m_loading.end() && it->second == m_generation) return;
    // Recorded before the routine starts, so even a load that finishes at once finds its entry to
    // erase.
    m_loading[key] = m_generation;
    base::Log::Info("CharacterLoad : " + key);
    const std::uint64_t generation = m_generation;
    std::function<void(engine::ui::Sprite)> onLoaded = [this, key,
                                                        generation](engine::ui::Sprite sprite) {
        if (generation != m_generation) return;
        m_loading.erase(key);
        m_pictures[key] = std::move(sprite);
        // A preloaded key is displayed here too if Show asked for it while it was loading.
        if (key == m_wanted) Display(key);
    };
    std::function<void()> onFailed = [this, key, generation] {
        if (generation != m_generation) return;
        // With the entry gone, a later request for the key can try again.
        m_loading.erase(key);
        base::Log::Warning("CharacterLoad : failed " + key);
    };
    m_owner.StartRoutine(m_loader(key, std::move(onLoaded), std::move(onFailed)));
}

void CharacterPictureCache::Display(const std::string& key) {
    m_displayed = key;
    if (m_onDisplay) m_onDisplay(key, m_pictures[key]);
}

void CharacterPictureCache::Unload() {
    // A load begun at generation 0 now meets 1 and returns early, so it can't erase the entry of a
    // newer load for the same key.
    ++m_generation;
    for (auto& [key, picture] : m_pictures) ResourceLoader::UnloadAsset(picture);
    m_pictures.clear();
    m_loading.clear();
    m_wanted.clear();
    m_displayed.clear();
}

}  // namespace game
