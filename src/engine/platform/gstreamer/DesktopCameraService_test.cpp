// The desktop's cameras on a real GStreamer, with its test sources.
#include "engine/platform/gstreamer/DesktopCameraService.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::uint8_t* Pixel(const CameraFrame& frame, int x, int y) {
    return &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
}

// Reads frames for up to five seconds: GStreamer delivers them from its own threads.
bool ReadWithin(Camera& camera, CameraFrame& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (camera.ReadFrame(frame)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(DesktopCameraTest, DeliversRgbaFramesThroughGstreamer) {
    DesktopCameraService cameras({{"Test Source",
                                   "videotestsrc pattern=solid-color foreground-color=0xff336699 ! "
                                   "capsfilter caps=\"video/x-raw,width=66,height=48\""}},
                                 DesktopCameraService::Devices::Ignored);
    const std::vector<CameraDevice> devices = cameras.devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Test Source");
    EXPECT_FALSE(devices[0].isFrontFacing);  // facing unknown counts as back
    EXPECT_FALSE(cameras.Open("Other", 640, 480).ok());

    auto opened = cameras.Open("Test Source", 640, 480);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    std::unique_ptr<Camera> camera = std::move(opened).value();
    CameraFrame frame;
    EXPECT_FALSE(camera->ReadFrame(frame));  // not playing
    camera->Play();
    ASSERT_TRUE(ReadWithin(*camera, frame));
    // 66 pixels: a row of RGBA is not a multiple of GStreamer's usual row padding.
    ASSERT_EQ(frame.width, 66);
    ASSERT_EQ(frame.height, 48);
    ASSERT_EQ(frame.rgba.size(), 66u * 48u * 4u);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{65, 47}, std::pair{33, 20}}) {
        const std::uint8_t* pixel = Pixel(frame, x, y);
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{0x33, 0x66, 0x99, 0xff}))
            << x << "," << y;
    }
    EXPECT_EQ(camera->width(), 66);
    camera->Stop();
    EXPECT_FALSE(camera->ReadFrame(frame));
    camera->Play();  // a stopped camera starts again
    EXPECT_TRUE(ReadWithin(*camera, frame));
}

TEST(DesktopCameraTest, ABrokenSourceFailsToOpenAndNoDevicesListNothing) {
    DesktopCameraService cameras({{"Broken", "no-such-element-anywhere"}},
                                 DesktopCameraService::Devices::Ignored);
    ASSERT_EQ(cameras.devices().size(), 1u);
    EXPECT_FALSE(cameras.Open("Broken", 640, 480).ok());

    DesktopCameraService none({}, DesktopCameraService::Devices::Ignored);
    EXPECT_TRUE(none.devices().empty());
    EXPECT_FALSE(none.Open("any", 640, 480).ok());
}

}  // namespace
}  // namespace engine
