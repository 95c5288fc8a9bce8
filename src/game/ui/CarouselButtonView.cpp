/*
 * Ties a scroll button to its list: the page decides whether it shows, and a click leads to the
 * sound and then the action.
 */
#include "game/ui/CarouselButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioUtility.h"
#include "game/ui/CarouselPages.h"

namespace game {

void CarouselButtonView::Start() {
    // The id doubles as the mark of a subscription, so a second Start adds no second handler.
    if (m_button && m_clickId == 0) m_clickId = m_button->onClick.Add([this] { OnClick(); });
}

void CarouselButtonView::SetPage(int page, int count) {
    const bool visible = m_direction == Direction::Right ? carousel::HasNextPage(count, page)
                                                         : carousel::HasPreviousPage(page);
    if (m_button) m_button->gameObject().SetActive(visible);
}

void CarouselButtonView::OnClick() {
    AudioUtility::PlaySeClick();
    if (m_onClick) m_onClick();
}

}  // namespace game
