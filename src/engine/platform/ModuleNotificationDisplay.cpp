/*
 * Puts off the desktop's notification display until there is something to show. Open() reports
 * success without touching the module; the first Show() makes the real display, opens it with the
 * stored name and then forwards to it, so the name must be set before that.
 */
#include "engine/platform/ModuleNotificationDisplay.h"

#include "base/Log.h"

namespace engine {

ModuleNotificationDisplay::ModuleNotificationDisplay(PlatformModuleLoader& loader)
    : m_display(loader, PlatformModuleLoader::Module::Notify,
                [](const PlatformModuleServices& services) {
                    return services.makeNotificationDisplay ? services.makeNotificationDisplay()
                                                            : nullptr;
                }) {}

bool ModuleNotificationDisplay::Open(const std::string& applicationName) {
    m_applicationName = applicationName;
    return true;
}

bool ModuleNotificationDisplay::Show(const std::string& title, const std::string& text) {
    NotificationDisplay* display = m_display.Get();
    if (display == nullptr) {
        if (!m_warned) {
            base::Log::Warning(
                "Local notifications cannot be shown on this desktop: its notification module "
                "is missing");
        }
        m_warned = true;
        return false;
    }
    if (!m_opened) {
        m_opened = true;
        display->Open(m_applicationName);
    }
    return display->Show(title, text);
}

void ModuleNotificationDisplay::CloseAll() {
    // made() rather than Get(): if no display was made, there is nothing to close and no reason to
    // load the module.
    if (NotificationDisplay* display = m_display.made()) display->CloseAll();
}

}  // namespace engine
