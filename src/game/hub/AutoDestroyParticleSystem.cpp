/*
 * Plays the particle system, then polls it each frame until it has died out.
 */
#include "game/hub/AutoDestroyParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ParticleSystem.h"

namespace game {

void AutoDestroyParticleSystem::Start() {
    if (!m_particle) m_particle = gameObject().GetComponent<engine::ui::ParticleSystem>();
    if (m_particle) m_particle->Play();
}

void AutoDestroyParticleSystem::Update() {
    if (m_done) return;
    if (m_particle && m_particle->IsAlive()) return;
    // Set before the callback, so a further Update can't repeat it. Without a particle system this
    // happens on the first Update.
    m_done = true;
    if (callback) callback();
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
