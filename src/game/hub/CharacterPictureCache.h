#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Component;
}

namespace game {

// The character pictures the hub has loaded, by asset key, and which one is wanted on screen.
// Loads run as routines on the owner. Only the key wanted last is ever shown, so loads that
// arrive out of order cannot show a stale form; an empty key is skipped; loads that arrive
// after Unload are dropped.
class CharacterPictureCache {
public:
    using Loader = std::function<engine::Routine(
        std::string key, std::function<void(engine::ui::Sprite)> onLoaded,
        std::function<void()> onFailed)>;
    // Called with the key and picture each time the wanted picture goes on screen.
    using OnDisplay = std::function<void(const std::string& key, const engine::ui::Sprite&)>;

    // `owner` runs the loads and must outlive the cache's use. The default loader is the
    // resource loader.
    CharacterPictureCache(engine::Component& owner, OnDisplay onDisplay);

    // Makes `key` the wanted picture: shown at once when cached, else when its load arrives.
    // An empty key changes nothing (a warning is logged).
    void Show(const std::string& key);
    // Loads `key` into the cache without showing it (a form switch then finds it ready).
    void Preload(const std::string& key);
    // Forgets and releases every picture; loads still running are dropped when they arrive.
    void Unload();

    bool IsCached(const std::string& key) const { return m_pictures.count(key) != 0; }
    const std::string& wantedKey() const { return m_wanted; }
    const std::string& displayedKey() const { return m_displayed; }
    bool isDisplayed() const { return !m_displayed.empty(); }

    void SetLoader(Loader loader) { m_loader = std::move(loader); }

private:
    void Load(const std::string& key);
    void Display(const std::string& key);

    engine::Component& m_owner;
    OnDisplay m_onDisplay;
    Loader m_loader;
    std::map<std::string, engine::ui::Sprite> m_pictures;
    std::map<std::string, std::uint64_t> m_loading;
    std::string m_wanted;
    std::string m_displayed;
    std::uint64_t m_generation = 0;
};

}  // namespace game
