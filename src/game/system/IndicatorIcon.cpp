#include "game/system/IndicatorIcon.h"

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

engine::Routine IndicatorIcon::CoRotate() {
    float z = m_targetRectTransform->localRotation();
    while (true) {
        z -= engine::Time::deltaTime() * m_rotSpeed;
        if (z < 0.0f) {
            z += 360.0f;
        } else if (z >= 360.0f) {
            z -= 360.0f;
        }
        m_targetRectTransform->SetLocalRotation(z);
        co_await engine::NextFrame();
    }
}

}  // namespace game
