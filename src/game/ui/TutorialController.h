#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine
namespace engine::ui {
class Animator;
class Image;
}  // namespace engine::ui

namespace game {

// One full-screen tutorial picture that the player closes with a tap, no sooner than
// m_delayTime seconds after it has opened. Touches count as taps; the mouse counts too where
// m_mouseCountsAsTouch is set (the desktop, where the mouse is the player's finger).
class TutorialController : public engine::Component {
public:
    enum class Type { MyPage = 0, AfterStoryTicketNotice = 1, AfterStoryTicketBuy = 2, Num };

    static constexpr const char* OpenAnimTrigger = "Open";
    static constexpr const char* CloseAnimTrigger = "Close";

    // Ignored while open or animating. Type::Num keeps the picture shown last.
    void Open(Type type);
    // Ignored unless open and not animating.
    void Close();

    bool isOpen() const { return m_isOpen; }
    // A pointer went down on the overlay (from its event trigger): a tap once the delay is over.
    void OnPointerDown(int pointerId);
    std::function<void()>& onClose() { return m_onClose; }
    void SetOnClose(std::function<void()> action) { m_onClose = std::move(action); }

    // Configured fields. The animator may be null (the animation then ends on the next
    // frame); the input is borrowed and answers which touches began this frame.
    float m_delayTime = 3.0f;
    engine::ui::Animator* m_animator = nullptr;
    engine::GameObject* m_overlay = nullptr;
    engine::ui::Image* m_targetImage = nullptr;
    std::array<engine::ui::Sprite, static_cast<size_t>(Type::Num)> m_tutorialImage;
    const engine::InputSystem* m_input = nullptr;
    bool m_mouseCountsAsTouch = false;

    std::string typeName() const override { return "TutorialController"; }

private:
    engine::Routine CoAnimWait(bool opening);
    engine::Routine CoTapWait(float delay);
    bool AnimationEnded() const;
    bool TouchBegan() const;

    bool IsTap(std::int64_t pointerId) const;

    bool m_isOpen = false;
    bool m_tapped = false;
    std::uint64_t m_animWait = 0;
    std::uint64_t m_tapWait = 0;
    std::function<void()> m_onClose;
};

}  // namespace game
