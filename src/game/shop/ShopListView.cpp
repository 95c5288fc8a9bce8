/*
 * Passes the shop's visibility, page and purchases on to the list's panels. Start subscribes to
 * the controller's streams and installs buyCallBack; OnDestroy undoes both, since each of those
 * lambdas captures this.
 */
#include "game/shop/ShopListView.h"

#include "engine/core/GameObject.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItemParent.h"

namespace game {

void ShopListView::Start() {
    if (!m_controller) return;
    m_disp = m_controller->OnChangeDispAsObservable().Subscribe([this](bool disp) { SetDisp(disp); });
    m_page = m_controller->OnChangePageAsObservable().Subscribe([this](int page) { SetPage(page); });
    m_buyItem = m_controller->OnBuyItemAsObservable().Subscribe([this](int id) { UpdateList(id); });
    m_controller->buyCallBack = [this] { UpdateListBuyButton(); };
}

void ShopListView::OnDestroy() {
    m_disp.Dispose();
    m_page.Dispose();
    m_buyItem.Dispose();
    if (m_controller) m_controller->buyCallBack = nullptr;
}

void ShopListView::SetDisp(bool disp) {
    // Reads the rows at this moment, so they must be filled before disp turns true.
    if (m_empty) m_empty->SetActive(disp && m_controller && m_controller->shopListItem().empty());
    CarouselListView::SetDisp(disp, m_controller ? m_controller->page() : 1);
}

void ShopListView::UpdateList(int id) {
    // Zero means no purchase to handle. The reset to 0 below goes through the same property this
    // method is subscribed to, and this test ends that second round.
    if (id <= 0 || !m_controller) return;
    for (CarouselPanel* panel : m_parent) {
        if (auto* shop = dynamic_cast<ShopItemParent*>(panel)) shop->UpdateList(id);
    }
    m_controller->SetBuyItem(0);
}

void ShopListView::UpdateListBuyButton() {
    for (CarouselPanel* panel : m_parent) {
        if (auto* shop = dynamic_cast<ShopItemParent*>(panel)) shop->UpdateBuyButton();
    }
}

}  // namespace game
