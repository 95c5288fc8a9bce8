/*
 * Fades an overlay colour with a coroutine: each Request replaces the running fade, steps the
 * alpha once a frame, then calls onCompleted once.
 */
#include "game/app/Fade.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void Fade::OnAwake() { TakeImage(); }

void Fade::TakeImage() {
    if (m_imageTaken) return;
    m_imageTaken = true;
    SetOverlayEnabled(false);
}

void Fade::Request(Type fadeType, float time) {
    type = fadeType;
    Request(time);
}

void Fade::Request(float time) {
    TakeImage();
    // The stopped fade never reaches its end, so a waiting onCompleted is called by the new one.
    if (m_routine != 0) StopRoutine(m_routine);
    m_routine = StartRoutine(CoProcess(time));
}

engine::Routine Fade::CoProcess(float time) {
    isRunning = true;
    SetOverlayEnabled(true);
    const float start = type == Type::FadeIn ? AlphaMax : AlphaMin;
    const float end = type == Type::FadeIn ? AlphaMin : AlphaMax;
    engine::Color working = color.WithAlpha(start);
    Paint(working);
    float elapsed = 0.0f;
    // A time of zero skips the loop, and with it the division by time.
    while (elapsed < time) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        working.a = start + (end - start) * t;
        Paint(working);
    }
    Paint(color.WithAlpha(end));
    isRunning = false;
    SetOverlayEnabled(type == Type::FadeOut);
    m_routine = 0;
    // Taken out before the call, so the callback can set a new onCompleted without losing it.
    if (auto completed = std::move(onCompleted)) {
        onCompleted = nullptr;
        completed();
    }
}

void Fade::Paint(engine::Color paint) { m_overlayColor = paint; }

void Fade::SetOverlayEnabled(bool enabled) { m_overlayEnabled = enabled; }

}  // namespace game
