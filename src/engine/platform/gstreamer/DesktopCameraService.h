#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/CameraService.h"
#include "engine/platform/DesktopCameraOptions.h"

namespace engine {

// The desktop's cameras through GStreamer: the devices its device monitor lists as video
// sources (V4L2 cameras through v4l2src, or PipeWire's), opened as pipelines that deliver RGBA
// frames. A camera whose facing is not known counts as a back camera. With no camera the
// service says so once in the log and lists nothing; the photo mode then works with a gallery
// picture.
class DesktopCameraService : public CameraService {
public:
    using ExtraSource = DesktopCameraOptions::ExtraSource;
    using Devices = DesktopCameraOptions::Devices;

    explicit DesktopCameraService(DesktopCameraOptions options = {});
    DesktopCameraService(std::vector<ExtraSource> extraSources, Devices devices)
        : DesktopCameraService(DesktopCameraOptions{std::move(extraSources), devices}) {}
    ~DesktopCameraService() override;
    DesktopCameraService(const DesktopCameraService&) = delete;
    DesktopCameraService& operator=(const DesktopCameraService&) = delete;

    // Lists the cameras once, on first use.
    std::vector<CameraDevice> devices() override;
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                               int requestedHeight) override;

private:
    struct Listed;
    void List();

    DesktopCameraOptions m_options;
    bool m_listed = false;
    std::vector<std::unique_ptr<Listed>> m_cameras;
};

}  // namespace engine
