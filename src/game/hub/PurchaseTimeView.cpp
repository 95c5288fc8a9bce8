/*
 * Forwards clicks to the hub controller, which is looked at on each click, not at start.
 */
#include "game/hub/PurchaseTimeView.h"

#include "engine/ui/Button.h"
#include "game/hub/OutGameController.h"

namespace game {

void PurchaseTimeView::Start() {
    if (!m_button) return;
    m_subscription = m_button->onClick.Subscribe([this] {
        if (m_controller) m_controller->OnClickPurchaseTime();
    });
}

}  // namespace game
