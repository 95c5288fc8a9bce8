/*
 * Shows and hides the busy overlay by switching its object active, building it from the template
 * when none is set, and starts hidden.
 */
#include "game/system/Indicator.h"

#include "engine/core/GameObject.h"

namespace game {

void Indicator::Initialize() {
    if (!m_target && m_template) m_target = &m_template(gameObject());
    Hide();
}

void Indicator::Disp() {
    if (m_target) m_target->SetActive(true);
}

void Indicator::Hide() {
    if (m_target) m_target->SetActive(false);
}

bool Indicator::isDisplayed() const { return m_target && m_target->activeInHierarchy(); }

}  // namespace game
