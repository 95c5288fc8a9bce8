/*
 * Fades a full-screen overlay with a routine that moves its alpha between AlphaMin and AlphaMax.
 * Request stops the routine in progress and starts another, whose first part runs inside the call.
 * The enabled state and colour are also kept in members, which answer the queries when there is no
 * image.
 */
#include "game/system/Fade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void Fade::OnAwake() { TakeImage(); }

void Fade::TakeImage() {
    // The overlay is switched off only the first time; otherwise an OnAwake coming after a Request
    // would hide a fade already under way.
    if (m_imageTaken) return;
    m_imageTaken = true;
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    SetOverlayEnabled(false);
}

void Fade::Request(Type fadeType, float time) {
    type = fadeType;
    Request(time);
}

void Fade::Request(float time) {
    TakeImage();
    // The stopped routine never reaches its end, so an onCompleted still waiting is run by the
    // fade that replaces it.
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
    // A time of 0 skips the loop, and with it the division by time.
    while (elapsed < time) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        // For a fade-out of 0.5 seconds, 0.25 seconds in, t is 0.5 and alpha 0 + (1 - 0) * 0.5 =
        // 0.5.
        working.a = start + (end - start) * t;
        Paint(working);
    }
    Paint(color.WithAlpha(end));
    isRunning = false;
    SetOverlayEnabled(type == Type::FadeOut);
    // Cleared before the callback, so a fade requested from there does not try to stop the routine
    // that is calling it.
    m_routine = 0;
    if (auto completed = std::move(onCompleted)) {
        onCompleted = nullptr;
        completed();
    }
}

bool Fade::isOverlayEnabled() const { return m_image ? m_image->enabled() : m_overlayEnabled; }

engine::Color Fade::overlayColor() const { return m_image ? m_image->color() : m_overlayColor; }

void Fade::Paint(engine::Color paint) {
    m_overlayColor = paint;
    if (m_image) m_image->SetColor(paint);
}

void Fade::SetOverlayEnabled(bool enabled) {
    m_overlayEnabled = enabled;
    if (m_image) m_image->SetEnabled(enabled);
}

}  // namespace game
