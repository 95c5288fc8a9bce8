#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/AnimatorController.h"

namespace engine::ui {

// Plays an AnimatorController on its object: one layer (layer 0), one current state, triggers
// that move between states. A trigger takes effect at once when the current state has a
// transition for it; otherwise it stays set until one does (or ResetTrigger). Every frame the
// state's time advances (by game time unless UnscaledTime) and its clip's curves are applied
// to the objects below the animator.
class Animator final : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime, Num };

    struct StateInfo {
        std::string name;
        // Seconds of the state over its clip's length: 0 at the start, 1 at the end of a first
        // play, growing past 1 while a state holds or loops. A state without a clip (or of zero
        // length) answers 1 at once.
        float normalizedTime = 0;
        float length = 0;
        bool loop = false;
    };

    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Starts the controller's default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // By default an animator that becomes active again starts over in the default state with
    // no triggers set; with this it goes on where it was.
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to a state at a normalized time; false (and a warning) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Only layer 0 exists; other layers answer an empty state.
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    bool HasState(std::string_view name) const;

    // Advances by the seconds given and applies the clip (Update does this each frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string typeName() const override { return "Animator"; }

private:
    void Enter(const AnimatorController::State& state, float seconds);
    void ConsumeTriggers();
    void Apply();

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorController::State* m_state = nullptr;
    float m_time = 0;  // seconds in the current state, before speed
    float m_speed = 1;
    UpdateMode m_updateMode = UpdateMode::Normal;
    bool m_keepStateOnDisable = false;
    bool m_wasDisabled = false;
    std::set<std::string, std::less<>> m_triggers;
};

}  // namespace engine::ui
