// The GStreamer device module, libtobirune-platform-gstreamer.so: the desktop's cameras.
#include "engine/platform/gstreamer/DesktopCameraService.h"
#include "engine/platform/module/ModuleHost.h"

// The caller receives the table's address, so the table is static: built on the first call and
// kept afterwards. It sets only the camera factory; a service is made when that factory is called.
TOBIRUNE_DEFINE_PLATFORM_MODULE_ENTRY {
    engine::ModuleHost::Attach(host);
    static const engine::PlatformModuleServices services = [] {
        engine::PlatformModuleServices made;
        made.makeCameras = [](const engine::DesktopCameraOptions& options)
            -> std::unique_ptr<engine::CameraService> {
            return std::make_unique<engine::DesktopCameraService>(options);
        };
        return made;
    }();
    return &services;
}
