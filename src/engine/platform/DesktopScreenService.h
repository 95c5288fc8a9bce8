#pragma once

#include <functional>

#include "engine/platform/ScreenService.h"

namespace engine {

// A desktop window is its screen: the orientation follows the window's aspect (taller than
// wide = portrait), and the safe area is the whole window. A wish for another orientation
// goes to the listener (the window layer may swap its width and height); the screen itself
// does not turn. Sleep is the window layer's too: the listener hears the wish.
class DesktopScreenService : public ScreenService {
public:
    using OrientationListener = std::function<void(ScreenOrientation wanted)>;
    using SleepListener = std::function<void(SleepTimeout wanted)>;

    DesktopScreenService(int width = 1280, int height = 720);

    // Called by the window layer when the window's size changes.
    void SetWindowSize(int width, int height);
    void SetOrientationListener(OrientationListener listener) {
        m_onOrientation = std::move(listener);
    }
    void SetSleepListener(SleepListener listener) { m_onSleep = std::move(listener); }

    ScreenOrientation orientation() const override;
    void SetOrientation(ScreenOrientation orientation) override;
    void SetAutoRotation(const AutoRotation& allowed) override;
    bool isAutoRotation() const override { return m_autoRotation; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    SafeArea safeArea() const override { return {0, 0, m_width, m_height}; }
    void SetSleepTimeout(SleepTimeout timeout) override;
    SleepTimeout sleepTimeout() const override { return m_sleepTimeout; }

private:
    int m_width;
    int m_height;
    bool m_autoRotation = true;
    SleepTimeout m_sleepTimeout = SleepTimeout::SystemSetting;
    OrientationListener m_onOrientation;
    SleepListener m_onSleep;
};

}  // namespace engine
