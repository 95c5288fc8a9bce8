#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// One entry of a paged list (an item, a product set): its icon, loaded by asset key, and its
// button, which hands the entry's id to the action. The item and shop entries add their texts.
class CarouselEntry : public engine::Component {
public:
    // Starts loading the picture for `key`; calls exactly one of the two when it ends. The
    // routine runs on the entry, so destroying the entry stops it.
    using IconLoader = std::function<engine::Routine(
        std::string key, std::function<void(engine::ui::Sprite)> onLoaded,
        std::function<void()> onFailed)>;

    int itemId() const { return m_itemId; }
    void SetItemId(int id) { m_itemId = id; }

    // Clears the picture and starts loading `fileName`; an empty name ends at once. A failed
    // load ends too, leaving the icon blank, so that nothing waiting for it stalls.
    void SetIcon(const std::string& fileName);
    bool isIconLoading() const;
    // Stops a running load; the icon stays as it is.
    void StopIconLoad();
    // Stops the load and lets go of the picture.
    void Release();
    // The button calls `action(itemId)`; a new action replaces the last one.
    void SetAction(std::function<void(int)> action);

    engine::ui::Image* Image() const { return m_image; }

    // Configured fields (borrowed, on the entry's objects).
    engine::ui::Button* m_button = nullptr;
    engine::ui::Image* m_image = nullptr;
    // The resource loader's sprite load when unset.
    IconLoader m_iconLoader;
    // What an icon without a picture shows.
    engine::Color m_blankColor = engine::Color::Clear();

    void OnDestroy() override;
    std::string typeName() const override { return "CarouselEntry"; }

private:
    engine::Routine CoSetIcon(std::string fileName);

    int m_itemId = 0;
    std::uint64_t m_coSetItem = 0;
    bool m_loading = false;
    std::uint64_t m_actionId = 0;
};

}  // namespace game
