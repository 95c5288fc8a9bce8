/*
 * Forwards pointer events to whichever callbacks are set, while the component is active and
 * enabled; a press stores its time for the release to measure against.
 */
#include "novel/ui/TapArea.h"

#include "engine/core/Time.h"

namespace novel::ui {

void TapArea::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    if (m_onTap && isActiveAndEnabled()) m_onTap();
}

void TapArea::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    m_pressedAt = engine::Time::unscaledTime();
}

void TapArea::OnPointerUp(engine::ui::PointerEventData& data) {
    if (m_onSwipe && isActiveAndEnabled()) {
        m_onSwipe(data.position - data.pressPosition, engine::Time::unscaledTime() - m_pressedAt);
    }
}

void TapArea::OnScroll(engine::ui::PointerEventData& data) {
    // A purely sideways scroll has y = 0 and is not reported.
    if (m_onWheel && isActiveAndEnabled() && data.scrollDelta.y != 0) {
        m_onWheel(data.scrollDelta.y);
    }
}

}  // namespace novel::ui
