/*
 * Copies the controller's line into the label, and switches the bubble's object on or off whenever
 * the line or the permission changes.
 */
#include "game/hub/CharacterTextView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hub/CharacterTextController.h"

namespace game {

void CharacterTextView::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeTextAsObservable().Subscribe(
        [this](const std::string& text) {
            if (m_text) m_text->SetText(text);
            Refresh();
        });
    m_subscriptions += m_controller->OnChangeDispAsObservable().Subscribe([this](bool) {
        Refresh();
    });
}

bool CharacterTextView::isShown() const { return m_image && m_image->activeInHierarchy(); }

// Reads both values from the controller instead of an event's argument, so either subscription
// ends in the same decision.
void CharacterTextView::Refresh() {
    const bool show = m_controller && m_controller->disp() && !m_controller->text().empty();
    if (m_image) m_image->SetActive(show);
}

}  // namespace game
