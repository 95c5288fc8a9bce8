/*
 * On each page change, chooses between the my page's own header and a banner with a picture and a
 * title.
 */
#include "game/hub/HeaderView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/hub/OutGameUITransitionController.h"

namespace game {

void HeaderView::Start() {
    // Show skips the title for page 0, so with the sprite cleared too the banner stays hidden
    // there.
    m_sprites[0] = {};
    if (!m_controller) return;
    m_subscription = m_controller->OnChangeDispPageAsObservable().Subscribe(
        [this](OutGameUITransitionController::PageType page) { Show(static_cast<int>(page)); });
}

void HeaderView::Show(int page) {
    const bool known = page >= 0 && page < static_cast<int>(m_sprites.size());
    // An unknown page borrows index 0 only to stay inside the arrays; `known` then keeps both
    // headers off.
    const auto index = static_cast<size_t>(known ? page : 0);
    const bool hasPicture = known && m_sprites[index].texture != nullptr;
    const bool hasTitle = known && page != 0 && !m_titles[index].empty();
    if (m_otherPageImage && hasPicture) m_otherPageImage->SetSprite(m_sprites[index]);
    std::string title = hasTitle ? m_titles[index] : "";
    if (hasTitle && External::TextTableManager::exists()) {
        // The designed title stays when the table has no text for the key.
        title = External::TextTableManager::instance()->GetText(m_titleKeys[index]).value_or(title);
    }
    if (m_otherPageTitle) m_otherPageTitle->SetText(title);
    if (m_otherPageHeader) m_otherPageHeader->SetActive(hasPicture || hasTitle);
    if (m_myPageHeader) m_myPageHeader->SetActive(page == 0);
}

}  // namespace game
