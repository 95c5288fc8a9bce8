#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Frame time of the running Player, read anywhere on the main thread. Seconds are game time
// (scaled by timeScale); the unscaled and real-time values ignore the scale.
class Time {
public:
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static std::int64_t frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale; }
    // Seconds on the device's real-time clock since the run began (counts while paused).
    static double realtimeSinceStartup();
    // The clock the run reads; null before a Player runs.
    static const Clock* clock() { return s_clock; }

    // Called by the Player: begin a frame that lasted `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta);
    static void SetClock(const Clock* clock) { s_clock = clock; }
    // Back to frame 0 and time 0 (a new run, or a test).
    static void Reset();

    // Longest frame the game steps in one go; a longer gap (a pause, a debugger) is cut to it.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline std::int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline const Clock* s_clock = nullptr;
};

}  // namespace engine
