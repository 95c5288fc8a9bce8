#include "game/system/BlockRaycastMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void BlockRaycastMask::OnAwake() {
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    SetBlocking(m_reference_count > 0);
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
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    if (m_image) m_image->SetRaycastTarget(blocking);
}

}  // namespace game
