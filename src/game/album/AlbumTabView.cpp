/*
 * Reports a toggle's value to the controller, once without sound at start and then with the click
 * sound on each change.
 */
#include "game/album/AlbumTabView.h"

#include "engine/ui/Toggle.h"

namespace game {

void AlbumTabView::Start() {
    if (!m_controller || !m_toggle) return;
    m_controller->OnClickTab(m_type, m_toggle->isOn(), false);
    m_subscription = m_toggle->onValueChanged.Subscribe(
        [this](bool isOn) { m_controller->OnClickTab(m_type, isOn, true); });
}

void AlbumTabView::OnDestroy() { m_subscription.Dispose(); }

}  // namespace game
