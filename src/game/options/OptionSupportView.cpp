/*
 * Connects the support button to the controller with a click sound; without either of them,
 * nothing is subscribed.
 */
#include "game/options/OptionSupportView.h"

#include "engine/ui/Button.h"
#include "game/audio/AudioUtility.h"
#include "game/options/OptionController.h"

namespace game {

void OptionSupportView::Start() {
    if (!m_button || !m_controller) return;
    m_subscription = m_button->onClick.Subscribe([this] {
        AudioUtility::PlaySeClick();
        m_controller->OnClickSupport();
    });
}

}  // namespace game
