#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, Num };

// Which orientations automatic rotation may turn to.
struct AutoRotation {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

// The part of the screen not covered by notches and rounded corners, in screen pixels from
// the bottom-left corner.
struct SafeArea {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class SleepTimeout { SystemSetting, NeverSleep, Num };

// Screen orientation, safe area and sleep.
class ScreenService {
public:
    virtual ~ScreenService() = default;

    virtual ScreenOrientation orientation() const = 0;
    // Fixes the screen in `orientation` (automatic rotation off).
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    // Lets the screen turn by itself among the allowed orientations.
    virtual void SetAutoRotation(const AutoRotation& allowed) = 0;
    virtual bool isAutoRotation() const = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual SafeArea safeArea() const = 0;

    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
    virtual SleepTimeout sleepTimeout() const = 0;
};

inline bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait ||
           orientation == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace engine
