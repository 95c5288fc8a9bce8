/*
 * Redraws a row of icons from the story progress whenever the controller reports a value.
 */
#include "game/hub/ProgressView.h"

#include "engine/ui/Image.h"
#include "game/hub/ProgressController.h"

namespace game {

// At progress 5, (5 + 1) / 4 = 1, so icon 0 is full; 6 / 2 = 3 is odd, so icon 1 is half and the
// later ones are empty.
ProgressView::IconState ProgressView::IconStateOf(int progress, int index) {
    // Each chapter is two progress values; each icon two chapters.
    const int full = (progress + 1) / 4;
    if (index < full) return IconState::Full;
    if (index == full && ((progress + 1) / 2) % 2 == 1) return IconState::Half;
    return IconState::Empty;
}

void ProgressView::Start() {
    if (!m_controller) return;
    m_subscription =
        m_controller->OnChangeProgressAsObservable().Subscribe([this](int p) { Show(p); });
}

void ProgressView::Show(int progress) {
    for (int i = 0; i < IconNum; ++i) {
        engine::ui::Image* icon = m_icons[static_cast<size_t>(i)];
        if (!icon) continue;
        // The enum's value indexes both the sprite and the colour array.
        const auto state = static_cast<size_t>(IconStateOf(progress, i));
        icon->SetSprite(m_progressSprites[state]);
        icon->SetColor(m_stateColors[state]);
    }
}

}  // namespace game
