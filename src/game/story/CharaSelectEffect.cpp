/*
 * Passes calls to one particle system, starting its children too; without one, isPlaying is false
 * and nothing waits.
 */
#include "game/story/CharaSelectEffect.h"

#include "engine/ui/ParticleSystem.h"

namespace game {

bool CharaSelectEffect::isPlaying() const {
    return m_particle && m_particle->isPlaying() && m_particle->IsAlive();
}

void CharaSelectEffect::PlayParticle() {
    if (m_particle) m_particle->Play(engine::ui::ParticleSystem::Children::Include);
}

}  // namespace game
