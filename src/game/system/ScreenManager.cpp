/*
 * Applies the game's orientation rules to the configured screen service, or to a desktop one when
 * none is set. No orientation is stored here, so queries read the service's current value.
 */
#include "game/system/ScreenManager.h"

#include "engine/platform/DesktopScreenService.h"

namespace game {
engine::ScreenService& ScreenManager::service() {
    static engine::DesktopScreenService desktop;
    engine::ScreenService* configured = exists() ? instance()->m_service : nullptr;
    return configured ? *configured : desktop;
}

void ScreenManager::SetScreenOrientationLandscape() {
    engine::ScreenService& screen = service();
    if (engine::IsPortrait(screen.orientation())) {
        screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    // Must follow SetOrientation, which fixes the screen and ends automatic rotation.
    screen.SetAutoRotation({.portrait = false,
                            .portraitUpsideDown = false,
                            .landscapeLeft = true,
                            .landscapeRight = true});
}

void ScreenManager::SetScreenOrientationPortrait() {
    service().SetOrientation(engine::ScreenOrientation::Portrait);
}

bool ScreenManager::isScreenOrientationPortrait() const {
    return engine::IsPortrait(service().orientation());
}

}  // namespace game
