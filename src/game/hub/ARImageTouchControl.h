#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/hub/TouchPointerList.h"

namespace engine::ui {
class EventTrigger;
class Graphic;
}  // namespace engine::ui

namespace game {

// Two-finger scaling of the camera picture, between MinScale and MaxScale; a mirrored picture
// stays mirrored. Listens on the picture's event trigger (one is added when it has none).
class ARImageTouchControl : public engine::Component {
public:
    float MaxScale = 2.0f;
    float MinScale = 1.0f;

    // The picture; found on this object when unset.
    engine::ui::Graphic* m_target = nullptr;
    // The picture's event trigger; found (or added) on this object when unset.
    engine::ui::EventTrigger* m_trigger = nullptr;

    int touchMeCount() const { return m_pointers.count(); }
    bool isTowTouchMe() const { return touchMeCount() == 2; }

    void Start() override;
    void Update() override;
    void LateUpdate() override { m_pointers.EndFrame(); }
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    std::string typeName() const override { return "ARImageTouchControl"; }

private:
    engine::Routine CoScaling();
    void StopScaling();

    TouchPointerList m_pointers;
    std::uint64_t m_coScaling = 0;
};

}  // namespace game
