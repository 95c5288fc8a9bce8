#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "rx/Observable.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PartController;

// The route picture of the character read and the chapter text beside it.
class PartView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene). Sprites are indexed by CharaId − 1.
    PartController* m_controller = nullptr;
    engine::ui::Image* m_partImage = nullptr;
    std::array<engine::ui::Sprite, 3> m_partSprites;
    engine::ui::Text* m_storyNum = nullptr;

    void Start() override;
    std::string typeName() const override { return "PartView"; }

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
