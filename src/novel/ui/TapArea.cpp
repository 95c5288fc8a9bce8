#include "novel/ui/TapArea.h"

namespace novel::ui {

void TapArea::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    if (m_onTap && isActiveAndEnabled()) m_onTap();
}

void TapArea::OnScroll(engine::ui::PointerEventData& data) {
    if (m_onWheel && isActiveAndEnabled() && data.scrollDelta.y != 0) {
        m_onWheel(data.scrollDelta.y);
    }
}

}  // namespace novel::ui
