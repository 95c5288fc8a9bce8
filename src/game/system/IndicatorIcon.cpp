#include "game/system/IndicatorIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace game {

void IndicatorIcon::Start() {
    m_started = true;
    m_target = &gameObject();
    m_targetRectTransform = m_imageIcon ? &m_imageIcon->transform() : &transform();
    m_targetRectTransform->SetAnchoredPosition({0.0f, 0.0f});
    m_targetAnimator = gameObject().GetComponent<engine::ui::Animator>();
    if (m_targetAnimator) {
        m_targetAnimator->SetEnabled(true);
        return;
    }
    m_rotation = StartRoutine(CoRotate());
}

void IndicatorIcon::OnEnable() {
    if (m_target) m_target->SetActive(true);
    if (m_targetAnimator) m_targetAnimator->SetEnabled(true);
    // Routines end when the object goes inactive; turning resumes where the angle was.
    if (m_started && !m_targetAnimator && !isRoutineRunning(m_rotation)) {
        m_rotation = StartRoutine(CoRotate());
    }
}

void IndicatorIcon::OnDisable() {
    // Only switching the component off hides its object. When the overlay above it is hidden,
    // the icon keeps its own flag, so it shows again with the overlay.
    if (m_target && !enabled()) m_target->SetActive(false);
    if (m_targetAnimator) m_targetAnimator->SetEnabled(false);
}

namespace {

float WrapDegrees(float z) {
    if (z < 0.0f) return z + 360.0f;
    if (z >= 360.0f) return z - 360.0f;
    return z;
}

}  // namespace

engine::Routine IndicatorIcon::CoRotate() {
    float z = m_targetRectTransform->localRotation();
    if (m_stepDegrees > 0.0f && m_rotSpeed != 0.0f) {
        const float step = std::min(m_stepDegrees, 360.0f);
        const double interval = step / std::abs(m_rotSpeed);
        const float turn = m_rotSpeed > 0.0f ? -step : step;
        // Steps are due on a fixed beat from here, so late frames do not slow the turning.
        double due = engine::Time::time();
        while (true) {
            due += interval;
            co_await engine::Seconds(std::max(0.0, due - engine::Time::time()));
            z = WrapDegrees(z + turn);
            m_targetRectTransform->SetLocalRotation(z);
        }
    }
    while (true) {
        z = WrapDegrees(z - engine::Time::deltaTime() * m_rotSpeed);
        m_targetRectTransform->SetLocalRotation(z);
        co_await engine::NextFrame();
    }
}

}  // namespace game
