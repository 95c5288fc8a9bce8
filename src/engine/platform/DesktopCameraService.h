#pragma once

#include "engine/platform/CameraService.h"

namespace engine {

// FIXME: read V4L2 cameras (/dev/video*). Until then the desktop reports no camera, and the
// photo mode works over a picture chosen from the gallery.
class DesktopCameraService : public CameraService {
public:
    std::vector<CameraDevice> devices() override { return {}; }
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int, int) override {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "No camera on this desktop: " + name);
    }
};

}  // namespace engine
