/*
 * Records which orientation is requested, shown and allowed as the game switches between landscape
 * and portrait.
 */
#include "game/app/ScreenManager.h"

namespace game {

bool ScreenManager::IsPortrait(Orientation orientation) {
    return orientation == Orientation::Portrait || orientation == Orientation::PortraitUpsideDown;
}

void ScreenManager::SetScreenOrientationLandscape() {
    if (IsPortrait(m_current)) {
        m_requested = Orientation::LandscapeLeft;
        m_current = Orientation::LandscapeLeft;
    }
    // The order is portrait, upside-down, left, right. A screen already on either landscape side
    // keeps it.
    m_allowed = AutoRotationAllowed{false, false, true, true};
    m_requested = Orientation::AutoRotation;
}

void ScreenManager::SetScreenOrientationPortrait() {
    m_requested = Orientation::Portrait;
    m_current = Orientation::Portrait;
}

bool ScreenManager::isScreenOrientationPortrait() const { return IsPortrait(m_current); }

}  // namespace game
