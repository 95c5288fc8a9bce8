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

// A my-page button whose press plays its effect with touches blocked and then asks the hub for
// something. The wait for the effect is capped, so a looping effect cannot hold the screen.
class PressEffectView : public engine::Component {
public:
    // Seconds the press waits at most for the effect to die down.
    static constexpr float MaxEffectWait = 1.5f;

    // Configured fields (borrowed, in this scene).
    OutGameController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::ui::ParticleSystem* m_particleSystem = nullptr;

    bool isPlaying() const { return m_press != 0 && isRoutineRunning(m_press); }

    void Start() override;

protected:
    // What the press asks for once the effect has played.
    virtual void OnEffectDone() = 0;

private:
    engine::Routine CoPress();

    rx::Subscription m_subscription;
    std::uint64_t m_press = 0;
};

// The story button: asks the hub to start the next chapter.
class StoryStartView : public PressEffectView {
public:
    std::string typeName() const override { return "StoryStartView"; }

protected:
    void OnEffectDone() override;
};

// The camera button: asks the hub to open the photo mode.
class StartCameraView : public PressEffectView {
public:
    // The click sound, for the button's own press event.
    void PlaySeClick();
    std::string typeName() const override { return "StartCameraView"; }

protected:
    void OnEffectDone() override;
};

}  // namespace game
