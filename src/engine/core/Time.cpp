/*
 * Advances the shared frame times and counter once a frame, and resets them between runs.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

double Time::realtimeSinceStartup() { return s_clock ? s_clock->realtimeSeconds() : 0.0; }

void Time::BeginFrame(float unscaledDelta) {
    // Clamped before scaling: a one-second gap at scale 2 gives a deltaTime of 2/3.
    s_unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, MaximumDeltaTime);
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = 0.0f;
    s_time = s_unscaledTime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
}

}  // namespace engine
