/*
 * Derives the image's raycast flag from two separate states, the blocking flag set through On and
 * Off and the suspend count. Both paths end in Apply, so a block changed during a suspension takes
 * effect at the last Resume.
 */
#include "game/system/BlockRaycastMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void BlockRaycastMask::OnAwake() {
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    SetBlocking(m_reference_count > 0);
}

void BlockRaycastMask::Suspend() {
    ++m_suspend_count;
    Apply();
}

void BlockRaycastMask::Resume() {
    // Stops at 0, so an extra Resume cannot cancel a later Suspend.
    if (m_suspend_count > 0) --m_suspend_count;
    Apply();
}

void BlockRaycastMask::On() {
    ++m_reference_count;
    if (m_reference_count >= 0) SetBlocking(true);
}

void BlockRaycastMask::Off() {
    --m_reference_count;
    if (m_reference_count <= 0) SetBlocking(false);
}

bool BlockRaycastMask::isBlocking() const { return m_image && m_image->raycastTarget(); }

void BlockRaycastMask::SetBlocking(bool blocking) {
    m_blocking = blocking;
    Apply();
}

void BlockRaycastMask::Apply() {
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    if (m_image) m_image->SetRaycastTarget(m_blocking && m_suspend_count == 0);
}

}  // namespace game
