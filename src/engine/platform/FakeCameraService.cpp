#include "engine/platform/FakeCameraService.h"

#include <algorithm>

namespace engine {
namespace {

class FakeCamera : public Camera {
public:
    FakeCamera(int width, int height) : m_width(width), m_height(height) {}

    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    bool ReadFrame(CameraFrame& frame) override {
        if (!m_playing) return false;
        frame = FakeCameraService::MakePattern(m_width, m_height, m_frameIndex++);
        return true;
    }

private:
    int m_width;
    int m_height;
    bool m_playing = false;
    int m_frameIndex = 0;
};

}  // namespace

const std::uint8_t FakeCameraService::BarColours[8][4] = {
    {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {0, 255, 0, 255},
    {255, 0, 255, 255},   {255, 0, 0, 255},   {0, 0, 255, 255},   {0, 0, 0, 255}};

const std::uint8_t FakeCameraService::MarkerColour[4] = {128, 128, 128, 255};

FakeCameraService::FakeCameraService()
    : m_devices{{"Fake Back Camera", false}, {"Fake Front Camera", true}} {}

base::Result<std::unique_ptr<Camera>> FakeCameraService::Open(const std::string& name,
                                                              int requestedWidth,
                                                              int requestedHeight) {
    const bool known = std::any_of(m_devices.begin(), m_devices.end(),
                                   [&](const CameraDevice& device) { return device.name == name; });
    if (!known) return base::Error::Make(base::Error::Code::NotFound, "No camera named " + name);
    m_opened.push_back(name);
    return std::unique_ptr<Camera>(
        new FakeCamera(std::max(8, requestedWidth), std::max(8, requestedHeight)));
}

CameraFrame FakeCameraService::MakePattern(int width, int height, int frameIndex) {
    CameraFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * height * 4);
    const int barWidth = std::max(1, width / 8);
    const int markerBar = frameIndex % 8;
    const int markerSide = std::max(1, std::min(barWidth, height) / 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int bar = std::min(7, x / barWidth);
            const bool marker =
                bar == markerBar && x - bar * barWidth < markerSide && y < markerSide;
            std::uint8_t* pixel = &frame.rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                pixel[c] = marker ? MarkerColour[c] : BarColours[bar][c];
            }
        }
    }
    return frame;
}

}  // namespace engine
