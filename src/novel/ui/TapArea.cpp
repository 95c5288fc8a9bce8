#include "novel/ui/TapArea.h"

namespace novel::ui {

void TapArea::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    if (m_onTap && isActiveAndEnabled()) m_onTap();
}

}  // namespace novel::ui
