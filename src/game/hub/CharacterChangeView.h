#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "rx/Observable.h"

namespace engine::ui {
class Animator;
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class CharacterImageController;

// The Beast/Human switch button beside the character picture. A press plays the switch
// animation on the button and the picture; the animation's event (ChangeCharacterSprite)
// asks the hub to switch the form.
class CharacterChangeView : public engine::Component {
public:
    static constexpr const char* HIGHLIGHTED_ANIM_NAME = "Highlighted";

    // Publishes the change request, then shows the saved form on the button again.
    void ChangeCharacterSprite();
    void PlaySeClick();

    // Configured fields (borrowed, in this scene). Sprites are indexed by CharaState − 1.
    CharacterImageController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::ui::Image* m_buttonImage = nullptr;
    std::array<engine::ui::Sprite, 2> m_sprites;
    engine::ui::Animator* m_animator = nullptr;
    engine::ui::Animator* m_charaAnimator = nullptr;
    // Seconds from the press to the animation's switch event; the scene's animation sets it.
    float m_changeEventTime = 0.15f;

    void Start() override;
    std::string typeName() const override { return "CharacterChangeView"; }

private:
    void OnPress();
    engine::Routine CoChangeEvent();

    rx::SubscriptionBag m_subscriptions;
    std::uint64_t m_changeEvent = 0;
};

}  // namespace game
