/*
 * Hands out cameras whose frames are computed in memory, and logs what happens to them as text.
 * Open() looks the name up in the device list and gives the new camera a share of the call log, to
 * which the camera adds its own play and stop lines. playing() works from that log alone, so the
 * wording of the entries is a format that writers and reader must keep in step. ReadFrame() feeds
 * the camera's frame counter to MakePattern(), whose picture depends on nothing but its arguments.
 */
#include "engine/platform/FakeCameraService.h"

#include <algorithm>

namespace engine {
namespace {

class FakeCamera : public Camera {
public:
    FakeCamera(std::string name, int width, int height,
               std::shared_ptr<std::vector<std::string>> calls)
        : m_name(std::move(name)), m_width(width), m_height(height), m_calls(std::move(calls)) {}
    // Destroying a playing camera logs its stop, so playing() no longer lists it. The shared log
    // stays valid here even when the service was destroyed first.
    ~FakeCamera() override { Stop(); }

    void Play() override {
        if (m_playing) return;
        m_playing = true;
        m_calls->push_back("play " + m_name);
    }
    void Stop() override {
        if (!m_playing) return;
        m_playing = false;
        m_calls->push_back("stop " + m_name);
    }
    bool isPlaying() const override { return m_playing; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    bool ReadFrame(CameraFrame& frame) override {
        if (!m_playing) return false;
        // The counter moves on only with a delivered frame, and Stop() does not reset it: a camera
        // played again continues the pattern where it left off.
        frame = FakeCameraService::MakePattern(m_width, m_height, m_frameIndex++);
        return true;
    }

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::shared_ptr<std::vector<std::string>> m_calls;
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
    m_calls->push_back("open " + name);
    // A smaller request, 0 or negative included, becomes 8, which leaves each of the eight bars at
    // least one column.
    return std::unique_ptr<Camera>(
        new FakeCamera(name, std::max(8, requestedWidth), std::max(8, requestedHeight), m_calls));
}

std::vector<std::string> FakeCameraService::playing() const {
    // Replays the record: a camera plays after its last "play" unless a "stop" followed.
    std::vector<std::string> names;
    for (const std::string& call : *m_calls) {
        if (call.starts_with("play ")) {
            names.push_back(call.substr(5));
        } else if (call.starts_with("stop ")) {
            // One stop takes out one entry, so of two playing cameras with the same name one stays
            // listed.
            auto found = std::find(names.begin(), names.end(), call.substr(5));
            if (found != names.end()) names.erase(found);
        }
    }
    return names;
}

CameraFrame FakeCameraService::MakePattern(int width, int height, int frameIndex) {
    CameraFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * height * 4);
    // At least 1, because x is divided by it below. Width 20 gives bars of 2 columns; x = 16 to 19
    // would be bars 8 and 9, so they are held at 7 and the last bar takes the remainder.
    const int barWidth = std::max(1, width / 8);
    const int markerBar = frameIndex % 8;
    // Half the shorter side of a bar, so the bar's own colour stays visible beside the marker: 80
    // × 40 gives bars of 10 and a marker of 5 × 5. Frame 9 puts it in bar 1.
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
