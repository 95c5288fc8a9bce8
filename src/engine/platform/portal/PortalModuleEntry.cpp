// The portal device module, libtobirune-platform-portal.so: opening a shared picture through the
// desktop portal (GIO and D-Bus only, so sharing loads no toolkit).
#include "engine/platform/module/ModuleHost.h"
#include "engine/platform/portal/DesktopPortal.h"

TOBIRUNE_DEFINE_PLATFORM_MODULE_ENTRY {
    engine::ModuleHost::Attach(host);
    static const engine::PlatformModuleServices services = [] {
        engine::PlatformModuleServices made;
        made.openFileThroughPortal = engine::DesktopPortal::OpenFile;
        return made;
    }();
    return &services;
}
