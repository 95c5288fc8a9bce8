// The libnotify device module, libtobirune-platform-notify.so: local notifications on screen.
#include "engine/platform/module/ModuleHost.h"
#include "engine/platform/notify/LibnotifyDisplay.h"

// Attach runs on every call, while the table is built on the first one only; being static, it
// stays valid after its address is returned.
TOBIRUNE_DEFINE_PLATFORM_MODULE_ENTRY {
    engine::ModuleHost::Attach(host);
    static const engine::PlatformModuleServices services = [] {
        engine::PlatformModuleServices made;
        made.makeNotificationDisplay = []() -> std::unique_ptr<engine::NotificationDisplay> {
            return std::make_unique<engine::LibnotifyDisplay>();
        };
        return made;
    }();
    return &services;
}
