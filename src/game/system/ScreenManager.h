#pragma once

#include "engine/platform/ScreenService.h"
#include "game/External/SingletonComponent.h"

namespace game {

// The screen's orientation through the platform's screen service: landscape with automatic
// rotation between the two landscape sides for most of the game, fixed portrait for the photo
// shoot.
class ScreenManager : public External::SingletonComponent<ScreenManager> {
public:
    // From portrait, first forces landscape-left; then rotates automatically between the two
    // landscape sides only.
    void SetScreenOrientationLandscape();
    void SetScreenOrientationPortrait();
    bool isScreenOrientationPortrait() const;

    // The service is borrowed and must outlive its use; null goes back to a desktop screen of
    // 1280x720.
    static void SetService(engine::ScreenService* service);
    static engine::ScreenService& service();
};

}  // namespace game
