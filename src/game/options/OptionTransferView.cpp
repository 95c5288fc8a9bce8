/*
 * Shows the transfer id and code as the controller's observables deliver them, each through its
 * own setter. Captions come from the text table on each enable, apart from the values.
 */
#include "game/options/OptionTransferView.h"

#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/options/OptionController.h"

namespace game {

void OptionTransferView::Start() {
    // Without a controller the two values keep the scene's text.
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeTransferUserIdAsObservable().Subscribe(
        [this](const std::string& text) { SetUserId(text); });
    m_subscriptions += m_controller->OnChangeTransferCodeAsObservable().Subscribe(
        [this](const std::string& text) { SetCode(text); });
}

void OptionTransferView::OnEnable() {
    External::TextTableManager* texts = External::TextTableManager::instance();
    // With no text table the captions stay as they are.
    if (!texts) return;
    if (m_userIdCaption) {
        m_userIdCaption->SetText(texts->GetTextOrEmpty("Common-OptionSettingTransferUserId"));
    }
    if (m_codeCaption) {
        m_codeCaption->SetText(texts->GetTextOrEmpty("Common-OptionSettingTransferCode"));
    }
}

// Each label is optional, so a scene may show just one value.
void OptionTransferView::SetUserId(const std::string& text) {
    if (m_userId) m_userId->SetText(text);
}

void OptionTransferView::SetCode(const std::string& text) {
    if (m_code) m_code->SetText(text);
}

}  // namespace game
