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

    // The screen service of the System scene's manager: its configured one, or a desktop
    // screen of 1280x720 when none is configured or there is no manager.
    static engine::ScreenService& service();

    // Configured field: the device's screen (borrowed; the System scene's builder hands it the
    // host's). Null: the desktop screen.
    engine::ScreenService* m_service = nullptr;
};

}  // namespace game
