#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "rx/Observable.h"

namespace engine::ui {
class Button;
class ParticleSystem;
}  // namespace engine::ui

namespace game {

class OutGameController;

// The story button: a press plays its effect with touches blocked, then asks the hub to start
// the next chapter. The wait for the effect is capped, so a looping effect cannot hold the
// screen.
class StoryStartView : public engine::Component {
public:
    // Seconds the press waits at most for the effect to die down.
    static constexpr float MaxEffectWait = 1.5f;

    // Configured fields (borrowed, in this scene).
    OutGameController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::ui::ParticleSystem* m_particleSystem = nullptr;

    bool isPlaying() const { return m_press != 0 && isRoutineRunning(m_press); }

    void Start() override;
    std::string typeName() const override { return "StoryStartView"; }

private:
    engine::Routine CoPress();

    rx::Subscription m_subscription;
    std::uint64_t m_press = 0;
};

}  // namespace game
