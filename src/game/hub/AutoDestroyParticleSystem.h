#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {
class ParticleSystem;
}

namespace game {

// Plays its object's particle system once and, when it and its children have died out, calls
// `callback` (when set) and destroys the object.
class AutoDestroyParticleSystem : public engine::Component {
public:
    // Found on this object when unset.
    engine::ui::ParticleSystem* m_particle = nullptr;
    std::function<void()> callback;

    void Start() override;
    void Update() override;
    std::string typeName() const override { return "AutoDestroyParticleSystem"; }

private:
    bool m_done = false;
};

}  // namespace game
