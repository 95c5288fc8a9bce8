#pragma once

#include "game/External/SingletonComponent.h"

namespace game {

// The screen's orientation: landscape with automatic rotation between the two landscape
// sides for most of the game, fixed portrait for the photo shoot.
class ScreenManager : public External::SingletonComponent<ScreenManager> {
public:
    enum class Orientation {
        Portrait,
        PortraitUpsideDown,
        LandscapeLeft,
        LandscapeRight,
        AutoRotation,
        Num
    };

    struct AutoRotationAllowed {
        bool portrait = false;
        bool portraitUpsideDown = false;
        bool landscapeLeft = true;
        bool landscapeRight = true;
    };

    // From portrait, first forces landscape-left; then rotates automatically between the two
    // landscape sides only.
    void SetScreenOrientationLandscape();
    void SetScreenOrientationPortrait();
    bool isScreenOrientationPortrait() const;

    // What the screen is set to (AutoRotation when it follows the device) and the sides
    // automatic rotation may use.
    Orientation requestedOrientation() const { return m_requested; }
    // The side the screen shows now.
    Orientation currentOrientation() const { return m_current; }
    const AutoRotationAllowed& autoRotationAllowed() const { return m_allowed; }

private:
    static bool IsPortrait(Orientation orientation);

    Orientation m_requested = Orientation::AutoRotation;
    Orientation m_current = Orientation::LandscapeLeft;
    AutoRotationAllowed m_allowed;
};

}  // namespace game
