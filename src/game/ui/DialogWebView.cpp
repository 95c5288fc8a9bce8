/*
 * Connects the Close button of the web page frame and works out how far the page area lies from
 * each screen edge. The margins are computed afresh at each call from the area's current corners.
 */
#include "game/ui/DialogWebView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void DialogWebView::SetClickAction(const std::vector<Action>& actions) {
    // Only the close action can be set this way; the close-dialog action keeps its value.
    if (actions.size() >= MIN_BUTTON_ACTION_COUNT) m_closeAction = actions[0];
}

void DialogWebView::SetText(const std::vector<std::string>& text) {
    if (!text.empty()) SetTitleText(text[0]);
}

void DialogWebView::GetViewScreenMargins(int& left, int& top, int& right, int& bottom) const {
    const Margins margins = GetViewScreenMargins();
    left = margins.left;
    top = margins.top;
    right = margins.right;
    bottom = margins.bottom;
}

DialogWebView::Margins DialogWebView::GetViewScreenMargins() const {
    // An assigned canvas wins over the nearest one found through the parents.
    engine::ui::Canvas* canvas =
        m_canvas ? m_canvas : gameObject().GetComponentInParent<engine::ui::Canvas>();
    // Zero margins amount to the whole screen.
    if (!m_ViewSize || !canvas) return {};
    const auto corners = m_ViewSize->GetWorldCorners();
    const engine::Vector2 lowerLeft = canvas->WorldToScreen(corners[0]);
    const engine::Vector2 upperRight = canvas->WorldToScreen(corners[2]);
    const engine::Vector2 screen = engine::ui::Canvas::screenSize();
    // Screen y grows upward, so the top margin is measured down from the screen height. On a 1000
    // x 2000 screen, an area from (50, 100) to (950, 1800) gives left 50, top 200, right 50,
    // bottom 100.
    return {static_cast<int>(lowerLeft.x), static_cast<int>(screen.y - upperRight.y),
            static_cast<int>(screen.x - upperRight.x), static_cast<int>(lowerLeft.y)};
}

void DialogWebView::ConnectButtons() {
    Connect(m_closeButton, [this] {
        // Only an open frame closes: a press during the opening would hide the page and leave
        // the frame behind.
        if (!isOpen() || isAnimating()) return;
        PlayClickSound();
        if (m_closeAction) m_closeAction();
        Close(m_closeDialogAction);
    });
}

}  // namespace game
