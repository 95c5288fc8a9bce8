/*
 * Connects a scene button to the web view manager. Start subscribes the click, OnEnable refreshes
 * the caption from the text table, and a click passes the page address and title key on to the
 * manager.
 */
#include "game/ui/WebViewButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/ui/WebViewManager.h"

namespace game {

void WebViewButtonView::Start() {
    // Without a button there is no subscription, and the view does nothing on its own.
    if (m_button) m_click = m_button->onClick.Subscribe([this] { OnClick(); });
}

void WebViewButtonView::OnEnable() {
    if (!m_button || m_buttonTitleTextTableKey.empty()) return;
    if (auto* text = m_button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
        text->SetText(External::TextTableManager::TextOf(m_buttonTitleTextTableKey));
    }
}

void WebViewButtonView::OnClick() {
    AudioUtility::PlaySeClick();
    if (WebViewManager* manager = WebViewManager::instance()) {
        // pageUrl is virtual, so a subclass can choose another address without touching the click
        // handling.
        manager->OpenWithTitleKey(pageUrl(), m_dialogTitleTextTableKey);
    }
}

}  // namespace game
