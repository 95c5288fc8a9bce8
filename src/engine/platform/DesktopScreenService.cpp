/*
 * Answers orientation questions from the window's size alone, so no separate orientation is stored
 * that could disagree with it. A wish that the present shape does not meet goes to the listener,
 * and orientation() changes only once SetWindowSize reports the new size.
 */
#include "engine/platform/DesktopScreenService.h"

namespace engine {

DesktopScreenService::DesktopScreenService(int width, int height)
    : m_width(width), m_height(height) {}

void DesktopScreenService::SetWindowSize(int width, int height) {
    m_width = width;
    m_height = height;
}

ScreenOrientation DesktopScreenService::orientation() const {
    // The comparison is strict, so a square window such as 800x800 counts as landscape.
    return m_height > m_width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void DesktopScreenService::SetOrientation(ScreenOrientation orientation) {
    m_autoRotation = false;
    if (IsPortrait(orientation) != IsPortrait(this->orientation()) && m_onOrientation) {
        m_onOrientation(orientation);
    }
}

void DesktopScreenService::SetAutoRotation(const AutoRotation& allowed) {
    m_autoRotation = true;
    const bool portraitAllowed = allowed.portrait || allowed.portraitUpsideDown;
    const bool landscapeAllowed = allowed.landscapeLeft || allowed.landscapeRight;
    const bool isPortrait = IsPortrait(orientation());
    // When no orientation at all is allowed, neither branch runs and the window keeps its shape.
    if (isPortrait && !portraitAllowed && landscapeAllowed && m_onOrientation) {
        m_onOrientation(ScreenOrientation::LandscapeLeft);
    } else if (!isPortrait && !landscapeAllowed && portraitAllowed && m_onOrientation) {
        m_onOrientation(ScreenOrientation::Portrait);
    }
}

void DesktopScreenService::SetSleepTimeout(SleepTimeout timeout) {
    m_sleepTimeout = timeout;
    if (m_onSleep) m_onSleep(timeout);
}

}  // namespace engine
