/*
 * Emits particles, moves them by game time and draws each as a sprite or a plain square. Play
 * restarts the clock and emits the burst; Update then steps Simulate, which moves and removes
 * particles before turning the rate into new ones, and Draw paints what is left. Two flags hold
 * the state: both are set while emitting, m_playing alone while the last particles of a finished
 * play die out, and neither after Stop, even if particles still fly.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {
namespace {

constexpr float Pi = 3.14159265358979f;

}  // namespace

ParticleSystem::ParticleSystem() : m_random(1) { SetRaycastTarget(false); }

// An empty or reversed range returns min without drawing a number, so making a setting's two
// bounds equal also shifts the random values that later calls get.
float ParticleSystem::Random(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(m_random);
}

void ParticleSystem::Awake() {
    // The seed is read here once; Play does not reseed, so a second play continues the sequence
    // and looks different from the first.
    m_random.seed(m_settings.seed);
    if (m_settings.playOnAwake) PlayOne();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(Children children) const {
    if (children == Children::Exclude) return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> systems =
        gameObject().GetComponentsInChildren<ParticleSystem>(false);
    // The search can miss this system, as it leaves out inactive objects; adding it here makes the
    // call act on at least the system it was made on.
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) {
        systems.insert(systems.begin(), const_cast<ParticleSystem*>(this));
    }
    return systems;
}

void ParticleSystem::Play(Children children) {
    for (ParticleSystem* system : Systems(children)) system->PlayOne();
}

void ParticleSystem::Clear(Children children) {
    FrameSchedule::MarkDirty();
    for (ParticleSystem* system : Systems(children)) {
        system->m_particles.clear();
        // A play whose emission is over ends with its last particle.
        if (!system->m_emitting) system->m_playing = false;
    }
}

bool ParticleSystem::IsAlive(Children children) const {
    for (const ParticleSystem* system : Systems(children)) {
        if (system->m_playing || !system->m_particles.empty()) return true;
    }
    return false;
}

// Particles of an earlier play stay alive and count towards maxParticles, so they can cut the new
// burst short.
void ParticleSystem::PlayOne() {
    FrameSchedule::MarkDirty();
    m_playing = true;
    m_emitting = true;
    m_playTime = 0;
    m_emitDebt = 0;
    Emit(m_settings.burst);
}

void ParticleSystem::Stop(StopBehavior behavior, Children children) {
    FrameSchedule::MarkDirty();
    for (ParticleSystem* system : Systems(children)) {
        system->m_playing = false;
        system->m_emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) system->m_particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    if (count > 0) FrameSchedule::MarkDirty();
    // What exceeds the limit is dropped, not postponed: Simulate has already taken it off the
    // debt.
    for (int i = 0; i < count && particleCount() < m_settings.maxParticles; ++i) {
        Particle particle;
        // The square root spreads points evenly over the disc's area: a quarter of the draws fall
        // below 0.25 and land within half the radius, which is a quarter of the area. Without it
        // they would crowd the centre.
        const float radius = m_settings.spawnRadius * std::sqrt(Random(0, 1));
        const float spawnAngle = Random(0, 2 * Pi);
        particle.position = {radius * std::cos(spawnAngle), radius * std::sin(spawnAngle)};
        const float angle = Random(m_settings.angleMin, m_settings.angleMax) * Pi / 180.0f;
        const float speed = Random(m_settings.speedMin, m_settings.speedMax);
        particle.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        // The floor keeps the lifetime above zero, since Draw divides by it.
        particle.lifetime =
            std::max(0.001f, Random(m_settings.lifetimeMin, m_settings.lifetimeMax));
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Existing particles move before new ones are emitted, so a new particle is first drawn at its
    // spawn point with age 0.
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity += m_settings.gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_playTime += seconds;
    if (m_emitting) {
        // Fractions of a particle carry over between steps. At 20 per second and 0.02 s steps the
        // debt grows 0.4, 0.8, 1.2; the third step emits one and keeps 0.2.
        m_emitDebt += m_settings.rate * seconds;
        const int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    if (m_playTime >= m_settings.duration) {
        if (m_settings.loop) {
            // The overshoot carries into the next round: 1.03 s of a 1 s duration restarts at
            // 0.03. The floor keeps fmod from a zero divisor, which would give NaN. A step
            // spanning several rounds still emits one burst.
            m_playTime = std::fmod(m_playTime, std::max(0.001f, m_settings.duration));
            Emit(m_settings.burst);
        } else {
            m_emitting = false;
            // A finished play stops once its particles are gone.
            if (m_particles.empty()) m_playing = false;
        }
    }
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::Update() {
    // An idle system asks for no frames. One that was stopped keeps updating until its last
    // particle is gone.
    if (!m_playing && m_particles.empty()) return;
    Simulate(Time::deltaTime());
    // Live particles move every frame.
    FrameSchedule::MarkDirty();
    FrameSchedule::RequestFrame();
}

void ParticleSystem::Draw(DrawContext& context) {
    if (m_particles.empty()) return;
    context.BeginBox(transform());
    const Rect r = transform().rect();
    UiPainter& painter = context.painter();
    const Color base = drawColor();
    for (const Particle& particle : m_particles) {
        const float life = Clamp01(particle.age / particle.lifetime);
        float alpha = 1.0f;
        if (m_settings.fadeIn > 0 && life < m_settings.fadeIn) alpha = life / m_settings.fadeIn;
        // Where the two fades overlap the lower alpha wins. With fadeOut 0.3, a life of 0.85 gives
        // 0.15 / 0.3 = 0.5.
        if (m_settings.fadeOut > 0 && life > 1 - m_settings.fadeOut) {
            alpha = std::min(alpha, (1 - life) / m_settings.fadeOut);
        }
        // The square is centred on the particle: at the pivot of a 10x10 rectangle with a central
        // pivot, a size of 100 puts the box's corner at (5 - 50, 5 - 50) = (-45, -45).
        const float size = Lerp(m_settings.startSize, m_settings.endSize, life);
        // Particle positions are relative to the pivot, y up; the box is y down from its top.
        const PaintBox where{particle.position.x - r.xMin() - size / 2,
                             r.yMax() - particle.position.y - size / 2, size, size};
        const PaintColor color = DrawContext::ToPaint(base, alpha * context.groupAlpha());
        if (m_sprite.texture) {
            std::optional<PaintBox> source;
            if (m_sprite.rect) {
                source = PaintBox{m_sprite.rect->x, m_sprite.rect->y, m_sprite.rect->width,
                                  m_sprite.rect->height};
            }
            painter.DrawTexture(*m_sprite.texture, where, source, color);
        } else {
            painter.FillRect(where, color);
        }
    }
}

}  // namespace engine::ui
