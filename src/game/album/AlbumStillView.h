#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/album/AlbumController.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class Button;
class RawImage;
}  // namespace engine::ui

namespace game {

// The still at full size: follows the controller's still key, loading its picture and
// releasing the previous one on every change; a tap closes it and brings the footer back.
// Only the newest key's picture is ever shown: a slower load of an earlier key is dropped.
class AlbumStillView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene). The button's only graphic is the image, so
    // while no still is shown nothing here catches a touch.
    AlbumController* m_controller = nullptr;
    engine::ui::RawImage* m_image = nullptr;
    engine::ui::Button* m_button = nullptr;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumStillView"; }

private:
    void Show(const std::string& key);
    void Release();
    void OnClick();

    std::uint64_t m_loading = 0;
    std::uint64_t m_generation = 0;
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
