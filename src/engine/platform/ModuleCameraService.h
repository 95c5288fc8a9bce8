#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CameraService.h"
#include "engine/platform/DesktopCameraOptions.h"
#include "engine/platform/ModuleObject.h"

namespace engine {

// The desktop's cameras from the GStreamer device module, opened the first time the cameras are
// listed or one is opened. Without the module the desktop has no camera: the service lists
// nothing (the photo mode then works with a gallery picture) and opens nothing.
class ModuleCameraService : public CameraService {
public:
    // The loader must outlive the service.
    explicit ModuleCameraService(PlatformModuleLoader& loader, DesktopCameraOptions options = {});

    std::vector<CameraDevice> devices() override;
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                               int requestedHeight) override;

private:
    CameraService* Cameras();

    ModuleObject<CameraService> m_cameras;
    bool m_told = false;
};

}  // namespace engine
