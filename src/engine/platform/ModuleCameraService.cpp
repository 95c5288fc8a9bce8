/*
 * Forwards camera calls to the service that the GStreamer module provides, and answers as a
 * desktop without cameras when there is none. Both public methods go through Cameras(), which
 * fetches the service and may return null.
 */
#include "engine/platform/ModuleCameraService.h"

#include "base/Log.h"

namespace engine {

ModuleCameraService::ModuleCameraService(PlatformModuleLoader& loader, DesktopCameraOptions options)
    : m_cameras(loader, PlatformModuleLoader::Module::Gstreamer,
                [options = std::move(options)](const PlatformModuleServices& services) {
                    // The options are kept in the lambda because the cameras are made after the
                    // constructor has returned. A module without a camera factory counts as no
                    // camera.
                    return services.makeCameras ? services.makeCameras(options) : nullptr;
                }) {}

CameraService* ModuleCameraService::Cameras() {
    CameraService* cameras = m_cameras.Get();
    // Logged once per service, however often the cameras are asked for.
    if (cameras == nullptr && !m_told) {
        m_told = true;
        base::Log::Info("Camera: no camera found; the photo mode uses a gallery picture");
    }
    return cameras;
}

std::vector<CameraDevice> ModuleCameraService::devices() {
    CameraService* cameras = Cameras();
    return cameras != nullptr ? cameras->devices() : std::vector<CameraDevice>{};
}

base::Result<std::unique_ptr<Camera>> ModuleCameraService::Open(const std::string& name,
                                                                int requestedWidth,
                                                                int requestedHeight) {
    CameraService* cameras = Cameras();
    if (cameras == nullptr) {
        return base::Error::Make(base::Error::Code::NotFound, "No camera named " + name);
    }
    return cameras->Open(name, requestedWidth, requestedHeight);
}

}  // namespace engine
