#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/FrameSchedule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// Emits sprites from its object's pivot that fly, fall, grow or shrink and fade over their
// life, drawn over the rectangle's space (units, y up). Play starts emission (a burst, then a
// rate for the duration, or forever when looping); Stop ends emission and lets the living
// particles finish, or clears them too. Simulated by game time in Update.
class ParticleSystem final : public Graphic {
public:
    struct Settings {
        // Seconds of emission per play; with loop it starts again.
        float duration = 1.0f;
        bool loop = false;
        bool playOnAwake = false;
        int maxParticles = 100;
        // Particles at the start of each play, and per second after.
        int burst = 0;
        float rate = 10.0f;
        // Seconds each particle lives, picked between the two.
        float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
        // Units per second, in a direction between the two angles (degrees, counter-clockwise
        // from +x).
        float speedMin = 100.0f, speedMax = 100.0f;
        float angleMin = 0.0f, angleMax = 360.0f;
        // Where particles start: a random point within this many units of the pivot.
        float spawnRadius = 0.0f;
        Vector2 gravity;
        // Side in units at birth and at death.
        float startSize = 32.0f, endSize = 32.0f;
        // Shares of the life spent fading in and out.
        float fadeIn = 0.0f, fadeOut = 0.3f;
        std::uint32_t seed = 1;
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear, Num };
    // Whether Play, Stop, Clear and IsAlive also act on the particle systems below this one
    // (an effect made of several emitters), as they do unless told otherwise.
    enum class Children { Include, Exclude, Num };

    ParticleSystem();

    Settings& settings() { return m_settings; }
    void SetSettings(const Settings& settings) {
        m_settings = settings;
        FrameSchedule::MarkDirty();
    }
    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) {
        m_sprite = std::move(sprite);
        FrameSchedule::MarkDirty();
    }

    void Play(Children children = Children::Include);
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting,
              Children children = Children::Include);
    void Clear(Children children = Children::Include);
    // Emits now, outside the schedule.
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    // Playing, or particles still alive (here or, unless excluded, in a child system).
    bool IsAlive(Children children = Children::Include) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    // Steps the simulation (Update does this by the frame's game time).
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& context) override;
    std::string typeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
    };
    float Random(float min, float max);
    // This system and, when included, the active ones below it.
    std::vector<ParticleSystem*> Systems(Children children) const;
    void PlayOne();

    Settings m_settings;
    Sprite m_sprite;
    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    bool m_playing = false;
    bool m_emitting = false;
    float m_playTime = 0;
    float m_emitDebt = 0;
};

}  // namespace engine::ui
