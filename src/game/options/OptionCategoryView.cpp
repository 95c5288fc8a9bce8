#include "game/options/OptionCategoryView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioUtility.h"

namespace game {

void OptionCategoryView::Start() {
    if (!m_toggle) return;
    // The section starts as its tab stands, without a sound.
    if (m_target) m_target->SetActive(m_toggle->isOn());
    m_subscription = m_toggle->onValueChanged.Subscribe([this](bool on) { OnChange(on); });
}

void OptionCategoryView::OnChange(bool on) {
    if (on) AudioUtility::PlaySeClick();
    if (m_target) m_target->SetActive(on);
}

}  // namespace game
