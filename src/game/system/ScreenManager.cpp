#include "game/system/ScreenManager.h"

#include "engine/platform/DesktopScreenService.h"

namespace game {
namespace {
engine::ScreenService* s_service = nullptr;
}  // namespace

void ScreenManager::SetService(engine::ScreenService* service) { s_service = service; }

engine::ScreenService& ScreenManager::service() {
    static engine::DesktopScreenService desktop;
    return s_service ? *s_service : desktop;
}

void ScreenManager::SetScreenOrientationLandscape() {
    engine::ScreenService& screen = service();
    if (engine::IsPortrait(screen.orientation())) {
        screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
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
