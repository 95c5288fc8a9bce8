/*
 * Rebuilds the page dots from the owned-item count whenever visibility is announced; the old dots
 * are destroyed first, so hiding leaves none, and page changes go to the inherited SetPage.
 */
#include "game/hub/ItemDotView.h"

#include "game/hub/ItemController.h"
#include "game/ui/CarouselPages.h"

namespace game {

void ItemDotView::Start() {
    if (!m_controller) return;
    m_subscriptions +=
        m_controller->OnChangeDispAsObservable().Subscribe([this](bool disp) { SetDisp(disp); });
    m_subscriptions +=
        m_controller->OnChangePageAsObservable().Subscribe([this](int page) { SetPage(page); });
}

void ItemDotView::SetDisp(bool disp) {
    Destroy();
    if (!disp || !m_controller) return;
    Create(carousel::PageCount(static_cast<int>(ItemController::OwnedItems().size())));
    SetPage(m_controller->page());
}

}  // namespace game
