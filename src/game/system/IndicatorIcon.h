#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Animator;
class Image;
}  // namespace engine::ui

namespace game {

// The busy overlay's icon. Turns clockwise at m_rotSpeed degrees a second, or leaves the
// turning to an animator on its object when there is one. With a step it turns that many
// degrees at a time (a ring of dots moving on by one dot), so the picture changes, and the
// screen is drawn, only at each step rather than every frame.
class IndicatorIcon : public engine::Component {
public:
    // Configured: the icon picture (its rectangle is what turns), the speed and the step
    // (0: turns smoothly, every frame).
    engine::ui::Image* m_imageIcon = nullptr;
    float m_rotSpeed = 360.0f;
    float m_stepDegrees = 0.0f;

    // Taken when the icon starts.
    engine::GameObject* m_target = nullptr;
    engine::RectTransform* m_targetRectTransform = nullptr;
    engine::ui::Animator* m_targetAnimator = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string typeName() const override { return "IndicatorIcon"; }

private:
    engine::Routine CoRotate();

    bool m_started = false;
    std::uint64_t m_rotation = 0;
};

}  // namespace game
