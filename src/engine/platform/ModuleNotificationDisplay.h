#pragma once

#include <string>

#include "engine/platform/ModuleObject.h"
#include "engine/platform/NotificationDisplay.h"

namespace engine {

// libnotify's display from the notify device module, opened when the first notification is due
// (on the notification service's own thread), so a run that shows none never loads libnotify.
// Without the module it logs one warning and shows nothing, as libnotify does without a
// notification daemon.
class ModuleNotificationDisplay : public NotificationDisplay {
public:
    // The loader must outlive the display.
    explicit ModuleNotificationDisplay(PlatformModuleLoader& loader);

    // Only keeps the name for the module's display.
    bool Open(const std::string& applicationName) override;
    bool Show(const std::string& title, const std::string& text) override;
    void CloseAll() override;

private:
    ModuleObject<NotificationDisplay> m_display;
    std::string m_applicationName;
    bool m_opened = false;
    bool m_warned = false;
};

}  // namespace engine
