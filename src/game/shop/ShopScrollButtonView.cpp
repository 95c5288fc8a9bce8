/*
 * Ties a CarouselButtonView to the shop: its click steps the controller's page, and Refresh hands
 * it the current page and row count whenever disp or page reports a value.
 */
#include "game/shop/ShopScrollButtonView.h"

#include "game/shop/ShopController.h"
#include "game/ui/CarouselButtonView.h"

namespace game {

void ShopScrollButtonView::Start() {
    if (!m_controller || !m_button) return;
    m_button->m_direction = m_direction == Direction::Left ? CarouselButtonView::Direction::Left
                                                           : CarouselButtonView::Direction::Right;
    m_button->m_onClick = [this] {
        if (m_direction == Direction::Left) {
            m_controller->OnClickScrollLeftButton();
        } else {
            m_controller->OnClickScrollRightButton();
        }
    };
    // The value is ignored, since opening the page can bring a different number of rows even when
    // the page number stays the same.
    m_disp = m_controller->OnChangeDispAsObservable().Subscribe([this](bool) { Refresh(); });
    m_page = m_controller->OnChangePageAsObservable().Subscribe([this](int) { Refresh(); });
}

void ShopScrollButtonView::OnClick() {
    if (m_button) m_button->OnClick();
}

void ShopScrollButtonView::Refresh() {
    // The second argument counts rows, not pages: nine sets are passed as 9, not as 2.
    m_button->SetPage(m_controller->page(),
                      static_cast<int>(m_controller->shopListItem().size()));
}

void ShopScrollButtonView::OnDestroy() {
    m_disp.Dispose();
    m_page.Dispose();
}

}  // namespace game
