/*
 * Rebuilds the dots from the shop's page count when the page opens and moves the lit dot as the
 * page changes; both subscriptions capture this, so OnDestroy has to dispose them.
 */
#include "game/shop/ShopDotView.h"

#include "game/shop/ShopController.h"
#include "game/ui/ListDotView.h"

namespace game {

void ShopDotView::Start() {
    if (!m_controller || !m_dots) return;
    m_disp = m_controller->OnChangeDispAsObservable().Subscribe([this](bool disp) {
        if (!disp) return;
        m_dots->Create(m_controller->pageCount());
        m_dots->SetPage(m_controller->page());
    });
    m_page = m_controller->OnChangePageAsObservable().Subscribe([this](int page) {
        m_dots->SetPage(page);
    });
}

void ShopDotView::OnDestroy() {
    m_disp.Dispose();
    m_page.Dispose();
}

}  // namespace game
