/*
 * Connects the carousel to the item controller: Start hands the controller to the item panels
 * before subscribing, then follows visibility, page and used item. UpdateList passes a used item's
 * id to those panels.
 */
#include "game/hub/ItemListView.h"

#include "engine/core/GameObject.h"
#include "game/hub/ItemController.h"
#include "game/hub/ListItemParent.h"

namespace game {

void ItemListView::Start() {
    if (!m_controller) return;
    for (CarouselPanel* panel : m_parent) {
        if (auto* items = dynamic_cast<ListItemParent*>(panel)) items->m_controller = m_controller;
    }
    m_subscriptions += m_controller->OnChangeDispAsObservable().Subscribe([this](bool disp) {
        SetDisp(disp, m_controller->page());
        if (m_emptyNotice) {
            m_emptyNotice->SetActive(disp && ItemController::OwnedItems().empty());
        }
    });
    m_subscriptions +=
        m_controller->OnChangePageAsObservable().Subscribe([this](int page) { SetPage(page); });
    m_subscriptions +=
        m_controller->OnUseItemAsObservable().Subscribe([this](int id) { UpdateList(id); });
}

void ItemListView::UpdateList(int id) {
    if (id <= 0) return;
    for (CarouselPanel* panel : m_parent) {
        if (auto* items = dynamic_cast<ListItemParent*>(panel)) items->UpdateList(id);
    }
    // This reset comes back to UpdateList through the subscription, where the check for ids of 0
    // or less ends it.
    if (m_controller) m_controller->SetUseItem(0);
}

}  // namespace game
