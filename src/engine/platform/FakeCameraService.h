#pragma once

#include <string>
#include <vector>

#include "engine/platform/CameraService.h"

namespace engine {

// Cameras that deliver a test pattern: eight vertical colour bars, with a grey square that
// moves one bar to the right per frame read, so a test sees that frames change. Opened
// cameras keep the requested size (at least 8 × 8).
class FakeCameraService : public CameraService {
public:
    FakeCameraService();

    std::vector<CameraDevice> devices() override { return m_devices; }
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                               int requestedHeight) override;

    void SetDevices(std::vector<CameraDevice> devices) { m_devices = std::move(devices); }
    const std::vector<std::string>& opened() const { return m_opened; }

    // The bar colours, RGBA, left to right.
    static const std::uint8_t BarColours[8][4];
    static const std::uint8_t MarkerColour[4];
    // The pattern of frame number `frameIndex`.
    static CameraFrame MakePattern(int width, int height, int frameIndex);

private:
    std::vector<CameraDevice> m_devices;
    std::vector<std::string> m_opened;
};

}  // namespace engine
