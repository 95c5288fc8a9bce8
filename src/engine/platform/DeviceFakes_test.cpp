// Cameras, screen and the Platform aggregate.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/CameraTexture.h"
#include "engine/platform/DesktopScreenService.h"
#include "engine/platform/FakeCameraService.h"
#include "engine/platform/FakeImagePicker.h"
#include "engine/platform/FakeNotificationService.h"
#include "engine/platform/FakePermissionService.h"
#include "engine/platform/FakeScreenService.h"
#include "engine/platform/FakeWebViewService.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Finds a pixel in tightly packed rows of four bytes per pixel: in a frame 64 wide, (8, 0) starts
// at byte 32 and (0, 1) at byte 256. The pointer looks into frame.rgba, so it must not be used
// after another read into the same frame. x and y are not checked against the size.
const std::uint8_t* Pixel(const CameraFrame& frame, int x, int y) {
    return &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
}

TEST(FakeCameraTest, PlaysATestPatternWhoseMarkerMovesEachFrame) {
    FakeCameraService cameras;
    ASSERT_EQ(cameras.devices().size(), 2u);
    // An unknown name is an error, and must not show up in opened() at the end of the test.
    EXPECT_FALSE(cameras.Open("No Such Camera", 64, 48).ok());

    auto opened = cameras.Open("Fake Front Camera", 64, 48);
    ASSERT_TRUE(opened.ok());
    std::unique_ptr<Camera> camera = std::move(opened).value();
    CameraFrame frame;
    // The frame is still empty here. The read after Play has to give it its size as well as its
    // pixels.
    EXPECT_FALSE(camera->ReadFrame(frame));  // not playing yet
    camera->Play();
    ASSERT_TRUE(camera->ReadFrame(frame));
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    ASSERT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    for (int bar = 0; bar < 8; ++bar) {
        // Eight bars across 64 pixels are 8 pixels wide each, and +4 samples the middle of a bar:
        // x = 4, 12, up to 60.
        const std::uint8_t* pixel = Pixel(frame, bar * 8 + 4, 40);  // below the marker
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4),
                  std::vector<int>(FakeCameraService::BarColours[bar],
                                   FakeCameraService::BarColours[bar] + 4))
            << "bar " << bar;
    }
    EXPECT_EQ(Pixel(frame, 0, 0)[0], FakeCameraService::MarkerColour[0]);  // frame 0: bar 0
    ASSERT_TRUE(camera->ReadFrame(frame));
    // The second read moves the marker on by one bar, so x = 0 shows the plain bar colour again
    // and the marker starts at x = 8.
    EXPECT_EQ(Pixel(frame, 0, 0)[0], FakeCameraService::BarColours[0][0]);
    EXPECT_EQ(Pixel(frame, 8, 0)[0], FakeCameraService::MarkerColour[0]);  // frame 1: bar 1
    camera->Stop();
    EXPECT_FALSE(camera->ReadFrame(frame));
    // Lists one name: the refused open is not recorded, and neither playing nor stopping takes the
    // camera off this list.
    EXPECT_EQ(cameras.opened(), std::vector<std::string>{"Fake Front Camera"});
}

TEST(FakeCameraTest, RecordsOpensPlaysAndStops) {
    FakeCameraService cameras;
    cameras.SetDevices({{"Only Camera", false}});
    auto opened = cameras.Open("Only Camera", 16, 16);
    ASSERT_TRUE(opened.ok());
    std::unique_ptr<Camera> camera = std::move(opened).value();
    camera->Play();
    camera->Play();  // already playing: not recorded again
    EXPECT_EQ(cameras.playing(), std::vector<std::string>{"Only Camera"});
    // Destroys the camera while it plays. The "stop" entry expected below can come only from this,
    // as the test does not call Stop.
    camera.reset();  // closing a playing camera stops it
    EXPECT_TRUE(cameras.playing().empty());
    EXPECT_EQ(cameras.calls(), (std::vector<std::string>{"open Only Camera", "play Only Camera",
                                                         "stop Only Camera"}));
}

TEST(CameraTextureTest, CopiesNewFramesAndHoldsStillWhilePaused) {
    auto renderer = Renderer::CreateOffscreen({32, 32});
    ASSERT_TRUE(renderer.ok());
    FakeCameraService cameras;
    // Calling value() on the moved result hands over the unique_ptr, so the texture owns the
    // camera from here on.
    CameraTexture texture(std::move(cameras.Open("Fake Back Camera", 64, 48)).value());
    // Having no frame yet is not an error: Update succeeds, and didUpdateThisFrame tells the
    // caller that nothing came.
    ASSERT_TRUE(texture.Update(**renderer).ok());
    EXPECT_FALSE(texture.didUpdateThisFrame());  // not playing yet
    EXPECT_EQ(texture.texture(), nullptr);

    texture.Play();
    ASSERT_TRUE(texture.Update(**renderer).ok());
    ASSERT_TRUE(texture.didUpdateThisFrame());
    // Holding the pointer keeps the first texture alive, so a new texture could not reuse its
    // address and pass the comparison below by chance.
    const std::shared_ptr<const Texture> first = texture.texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), (SizeI{64, 48}));
    ASSERT_TRUE(texture.Update(**renderer).ok());
    EXPECT_EQ(texture.texture(), first);  // same size: the same texture, new pixels

    texture.Pause();
    EXPECT_FALSE(texture.isPlaying());
    ASSERT_TRUE(texture.Update(**renderer).ok());
    // The flag was true after the last update, so this also shows that Update clears it when no
    // frame is taken.
    EXPECT_FALSE(texture.didUpdateThisFrame());
    texture.Play();
    ASSERT_TRUE(texture.Update(**renderer).ok());
    EXPECT_TRUE(texture.didUpdateThisFrame());
    // One entry: pausing and playing again has not listed the camera twice.
    EXPECT_EQ(cameras.playing(), std::vector<std::string>{"Fake Back Camera"});
}

TEST(DesktopScreenTest, OrientationFollowsTheWindowAndWishesGoToTheListener) {
    DesktopScreenService screen(1280, 720);
    std::vector<ScreenOrientation> wishes;
    // The listener only notes the wish and does not resize anything, so the screen stays landscape
    // until SetWindowSize is called below.
    screen.SetOrientationListener([&](ScreenOrientation wanted) { wishes.push_back(wanted); });
    EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.safeArea().width, 1280);

    screen.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_FALSE(screen.isAutoRotation());
    ASSERT_EQ(wishes.size(), 1u);
    screen.SetWindowSize(720, 1280);  // the window layer obliged
    EXPECT_TRUE(IsPortrait(screen.orientation()));
    screen.SetOrientation(ScreenOrientation::Portrait);  // already so: no new wish
    EXPECT_EQ(wishes.size(), 1u);

    // The window is 720x1280 by now, and the default value does not allow portrait, so a landscape
    // wish must follow.
    screen.SetAutoRotation({});  // landscape only
    EXPECT_TRUE(screen.isAutoRotation());
    ASSERT_EQ(wishes.size(), 2u);
    EXPECT_EQ(wishes[1], ScreenOrientation::LandscapeLeft);

    // Num is no real timeout, so the check below passes only if the listener ran and stored the
    // value it was given.
    SleepTimeout heard = SleepTimeout::Num;
    screen.SetSleepListener([&](SleepTimeout wanted) { heard = wanted; });
    screen.SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(heard, SleepTimeout::NeverSleep);
}

TEST(FakeScreenTest, TurnsAtOnceAndSwapsItsSize) {
    FakeScreenService screen;
    // The size is given for landscape, and the portrait size follows by swapping: 2400x1080
    // becomes 1080x2400. No listener or window layer takes part, unlike on the desktop screen.
    screen.SetLandscapeSize(2400, 1080);
    EXPECT_EQ(screen.width(), 2400);
    screen.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_TRUE(IsPortrait(screen.orientation()));
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 2400);
    screen.SetAutoRotation({.portrait = false, .landscapeLeft = true, .landscapeRight = true});
    EXPECT_TRUE(screen.isAutoRotation());
    EXPECT_FALSE(screen.allowed().portrait);
    // Only the SetOrientation call is listed. Turning on auto-rotation afterwards neither adds an
    // entry nor clears the list.
    EXPECT_EQ(screen.fixedOrientations(),
              std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
}

TEST(PlatformTest, FakePlatformServesItsFakesThroughTheInterfaces) {
    std::unique_ptr<FakePlatform> platform = MakeFakePlatform();
    // Two ways to the same object: calls go in through the Platform interface, as the game makes
    // them, and their effects are read from the fakes.
    Platform& services = *platform;

    services.permissions().RequestPermission({"android.permission.CAMERA"});
    EXPECT_EQ(platform->fakePermissions().requests().size(), 1u);
    services.notifications().Schedule("t", "m", 1000);
    EXPECT_EQ(platform->fakeNotifications().scheduled().size(), 1u);
    EXPECT_TRUE(services.webView().LoadUrl("https://example.com/terms").ok());
    EXPECT_EQ(platform->fakeWebView().loadedUrls().size(), 1u);

    std::string message;
    services.webView().Initialize([&](const std::string& m) { message = m; });
    services.webView().SetTrustPolicy({{"https://example.com"}, {}});
    // The message reaches the callback within this call, with no Update between, unlike the image
    // picker's answer below.
    platform->fakeWebView().SendMessage("close");
    EXPECT_EQ(message, "close");

    // The optional tells "no answer yet" apart from an answer that is itself an error.
    std::optional<base::Result<std::string>> picked;
    services.imagePicker().Pick({},
                                [&](base::Result<std::string> path) { picked = std::move(path); });
    EXPECT_TRUE(platform->fakeImagePicker().Complete("/gallery/1.png"));
    EXPECT_FALSE(picked.has_value());  // answers arrive with the frame's update
    // Update is what runs the callback, so the result may be read only after it.
    services.Update();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->value(), "/gallery/1.png");

    EXPECT_EQ(services.cameras().devices().size(), 2u);
    services.screen().SetOrientation(ScreenOrientation::Portrait);
    EXPECT_TRUE(IsPortrait(platform->fakeScreen().orientation()));
}

TEST(PlatformTest, DesktopPlatformStartsAndStops) {
    // Set before the platform is made, so that the test does not depend on the session bus of the
    // machine it runs on. The last argument, 1, replaces a value that is already set.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tobirune-test-bus", 1);
    DesktopPlatformOptions options;
    // Taller than wide, so the screen must report portrait from the start, without a
    // SetOrientation call.
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.noCamera = DesktopPlatformOptions::NoCamera::TestPattern;
    std::unique_ptr<Platform> platform = MakeDesktopPlatform(options);
    // The desktop's own cameras, or the test pattern's where it has none.
    EXPECT_FALSE(platform->cameras().devices().empty());
    // The desktop grants every permission whatever its name, so an Android name passes here too.
    EXPECT_TRUE(platform->permissions().HasPermission("android.permission.CAMERA"));
    EXPECT_TRUE(IsPortrait(platform->screen().orientation()));
    platform->notifications().Schedule("pending", "", 60'000);
    platform->Update();
    platform.reset();  // joins the notification thread with one still pending
}

}  // namespace
}  // namespace engine
