/*
 * Stores the size once, for landscape, and derives the current one from the orientation, so a turn
 * needs no other update.
 */
#include "engine/platform/FakeScreenService.h"

namespace engine {

void FakeScreenService::SetOrientation(ScreenOrientation orientation) {
    m_autoRotation = false;
    m_orientation = orientation;
    m_fixed.push_back(orientation);
}

void FakeScreenService::SetAutoRotation(const AutoRotation& allowed) {
    // The current orientation stays, even if it is not among the allowed ones.
    m_autoRotation = true;
    m_allowed = allowed;
}

// At 1920 × 1080, portrait reports 1080 wide and 1920 high.
int FakeScreenService::width() const {
    return IsPortrait(m_orientation) ? m_landscapeHeight : m_landscapeWidth;
}

int FakeScreenService::height() const {
    return IsPortrait(m_orientation) ? m_landscapeWidth : m_landscapeHeight;
}

void FakeScreenService::SetLandscapeSize(int width, int height) {
    m_landscapeWidth = width;
    m_landscapeHeight = height;
}

}  // namespace engine
