#pragma once

#include <vector>

#include "engine/platform/ScreenService.h"

namespace engine {

// A screen that turns at once when told to (as a phone held in either way would), with a
// settable size and safe area, and a record of the calls.
class FakeScreenService : public ScreenService {
public:
    ScreenOrientation orientation() const override { return m_orientation; }
    void SetOrientation(ScreenOrientation orientation) override;
    void SetAutoRotation(const AutoRotation& allowed) override;
    bool isAutoRotation() const override { return m_autoRotation; }
    int width() const override;
    int height() const override;
    SafeArea safeArea() const override { return m_safeArea; }
    void SetSleepTimeout(SleepTimeout timeout) override { m_sleepTimeout = timeout; }
    SleepTimeout sleepTimeout() const override { return m_sleepTimeout; }

    // The device turned by the player's hand (only when allowed, as with rotation on).
    void Turn(ScreenOrientation orientation) { m_orientation = orientation; }
    // The size in landscape; portrait swaps it.
    void SetLandscapeSize(int width, int height);
    void SetSafeArea(const SafeArea& safeArea) { m_safeArea = safeArea; }

    const AutoRotation& allowed() const { return m_allowed; }
    const std::vector<ScreenOrientation>& fixedOrientations() const { return m_fixed; }

private:
    ScreenOrientation m_orientation = ScreenOrientation::LandscapeLeft;
    bool m_autoRotation = true;
    AutoRotation m_allowed;
    std::vector<ScreenOrientation> m_fixed;
    int m_landscapeWidth = 1920;
    int m_landscapeHeight = 1080;
    SafeArea m_safeArea{0, 0, 1920, 1080};
    SleepTimeout m_sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace engine
