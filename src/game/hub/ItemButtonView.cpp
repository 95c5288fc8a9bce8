/*
 * Ties a scroll button to the item controller: a click turns the page, and each change of page or
 * visibility makes the button recompute itself against the number of owned items.
 */
#include "game/hub/ItemButtonView.h"

#include "game/hub/ItemController.h"

namespace game {

void ItemButtonView::Start() {
    if (!m_controller) return;
    ItemController* controller = m_controller;
    m_onClick = [this, controller] {
        if (m_direction == Direction::Right) {
            controller->OnClickScrollRightButton();
        } else {
            controller->OnClickScrollLeftButton();
        }
    };
    CarouselButtonView::Start();
    m_subscriptions +=
        m_controller->OnChangeDispAsObservable().Subscribe([this](bool disp) { SetDisp(disp); });
    m_subscriptions +=
        m_controller->OnChangePageAsObservable().Subscribe([this](int page) { SetPage(page); });
}

// Hiding does nothing here. Showing refreshes the button, as the owned count may have changed
// without a page change.
void ItemButtonView::SetDisp(bool disp) {
    if (disp && m_controller) SetPage(m_controller->page());
}

void ItemButtonView::SetPage(int page) {
    CarouselButtonView::SetPage(page, static_cast<int>(ItemController::OwnedItems().size()));
}

}  // namespace game
