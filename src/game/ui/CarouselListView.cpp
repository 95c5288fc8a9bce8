/*
 * Passes each list command on to the configured panels, skipping empty slots, and remembers the
 * shown page, from which SetPage picks the slide's direction.
 */
#include "game/ui/CarouselListView.h"

#include "game/ui/CarouselPanel.h"

namespace game {

void CarouselListView::SetDisp(bool disp, int page) {
    Destroy();
    if (!disp) return;
    Create(page);
    m_page = page;
}

void CarouselListView::SetPage(int page) {
    if (page <= 0 || page == m_page) return;
    // m_page changes only after the loop, because each panel's direction is chosen against the old
    // page.
    for (CarouselPanel* panel : m_parent) {
        if (!panel) continue;
        if (page < m_page) {
            panel->MoveRight(page);
        } else {
            panel->MoveLeft(page);
        }
    }
    m_page = page;
}

void CarouselListView::Create(int page) {
    for (CarouselPanel* panel : m_parent) {
        if (panel) panel->CreateItem(page);
    }
}

void CarouselListView::Destroy() {
    for (CarouselPanel* panel : m_parent) {
        if (panel) panel->DestroyItem();
    }
}

void CarouselListView::StopRoutines() {
    for (CarouselPanel* panel : m_parent) {
        if (panel) panel->StopItemRoutines();
    }
}

}  // namespace game
