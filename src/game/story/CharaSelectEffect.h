#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class ParticleSystem;
}

namespace game {

// The particle burst of one character button of the route choice; the press plays it, the view
// waits for it to end.
class CharaSelectEffect : public engine::Component {
public:
    // Borrowed from the same scene; null plays nothing.
    engine::ui::ParticleSystem* m_particle = nullptr;

    bool isPlaying() const;
    void PlayParticle();

    std::string typeName() const override { return "CharaSelectEffect"; }
};

}  // namespace game
