#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CameraService.h"

namespace engine {

// Cameras that deliver a test pattern: eight vertical colour bars, with a grey square that
// moves one bar to the right per frame read, so a test sees that frames change. Opened
// cameras keep the requested size (at least 8 × 8). Every open, play and stop is recorded as
// "open NAME", "play NAME", "stop NAME" (a stop of a stopped camera is not), also after the
// camera was closed.
class FakeCameraService : public CameraService {
public:
    FakeCameraService();

    std::vector<CameraDevice> devices() override { return m_devices; }
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                               int requestedHeight) override;

    void SetDevices(std::vector<CameraDevice> devices) { m_devices = std::move(devices); }
    const std::vector<std::string>& opened() const { return m_opened; }
    const std::vector<std::string>& calls() const { return *m_calls; }
    // The names of the opened cameras that play now, in opening order.
    std::vector<std::string> playing() const;

    // The bar colours, RGBA, left to right.
    static const std::uint8_t BarColours[8][4];
    static const std::uint8_t MarkerColour[4];
    // The pattern of frame number `frameIndex`.
    static CameraFrame MakePattern(int width, int height, int frameIndex);

private:
    std::vector<CameraDevice> m_devices;
    std::vector<std::string> m_opened;
    // Shared with the opened cameras, which may outlive the service's answer.
    std::shared_ptr<std::vector<std::string>> m_calls =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace engine
