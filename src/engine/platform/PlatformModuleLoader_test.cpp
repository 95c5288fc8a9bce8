// The device modules as the game opens them: the real modules of this build from build/lib, and
// folders where they are missing or are something else.
#include "engine/platform/PlatformModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/CameraService.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/ModuleCameraService.h"
#include "engine/platform/ModuleFileChooser.h"
#include "engine/platform/ModuleNotificationDisplay.h"
#include "engine/platform/ModuleWebViewService.h"
#include "engine/platform/NotificationDisplay.h"
#include "engine/platform/testing/HelperPrograms.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

using Module = PlatformModuleLoader::Module;

class PlatformModuleLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) / ("platform_modules_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A stand-in for xdg-open that writes the address it was given to `out`.
    std::string WriteOpener(const fs::path& out) {
        return testing_support::WriteHelperScript(m_folder, "opener",
                                                  "printf '%s' \"$1\" > '" + out.string() +
                                                      ".tmp'\nmv '" + out.string() + ".tmp' '" +
                                                      out.string() + "'\n");
    }

    fs::path m_folder;
    base::CapturingLogSink m_log;
};

TEST_F(PlatformModuleLoaderTest, TheBuiltModulesOpenBesideTheProgramAndMakeWorkingServices) {
    PlatformModuleLoader loader(PlatformModuleLoader::FoldersBesideProgram());
    for (int index = 0; index < static_cast<int>(Module::Num); ++index) {
        const auto module = static_cast<Module>(index);
        auto opened = loader.Open(module);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        // Opened once: the same services every time.
        EXPECT_EQ(*loader.Open(module), *opened) << PlatformModuleLoader::FileName(module);
    }
    const PlatformModuleServices& gtk = **loader.Open(Module::Gtk);
    EXPECT_NE(gtk.makeFileChooser, nullptr);
#ifdef TOBIRUNE_WITH_WEBKIT
    EXPECT_NE(gtk.makeWebView, nullptr);
#endif
    ASSERT_NE((*loader.Open(Module::Notify))->makeNotificationDisplay, nullptr);
    EXPECT_NE((*loader.Open(Module::Notify))->makeNotificationDisplay(), nullptr);

    // The camera works through the module's own GStreamer, and the module's log reaches ours.
    DesktopCameraOptions options;
    options.extraSources = {
        {"Test Source", "videotestsrc ! capsfilter caps=\"video/x-raw,width=32,height=24\""}};
    options.devices = DesktopCameraOptions::Devices::Ignored;
    ModuleCameraService cameras(loader, options);
    ASSERT_EQ(cameras.devices().size(), 1u);
    EXPECT_TRUE(m_log.Contains("Camera: Test Source (back)", base::Log::Level::Info))
        << m_log.Joined();
    auto camera = cameras.Open("Test Source", 640, 480);
    ASSERT_TRUE(camera.ok()) << camera.error().message;
    (*camera)->Play();
    CameraFrame frame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(*camera)->ReadFrame(frame) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.rgba.size(), 32u * 24u * 4u);

    // Without a session bus the portal says why, and sharing goes on through the opener.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tobirune-test-bus", 1);
    const fs::path picture = m_folder / "picture.png";
    std::ofstream(picture) << "png";
    EXPECT_FALSE((*loader.Open(Module::Portal))->openFileThroughPortal(picture.string()).ok());
    const fs::path opened = m_folder / "opened";
    DesktopShareService share(WriteOpener(opened), DesktopShareService::Portal::Use, loader);
    ASSERT_TRUE(share.Share("text", "https://example.com", picture.string()).ok());
    EXPECT_TRUE(testing_support::WaitForFile(opened));
    EXPECT_FALSE(m_log.Contains("Device module", base::Log::Level::Error)) << m_log.Joined();
}

TEST_F(PlatformModuleLoaderTest, MissingModulesAreLoggedOnceAndEachServiceFallsBack) {
    PlatformModuleLoader loader({(m_folder / "empty").string()});
    auto gtk = loader.Open(Module::Gtk);
    ASSERT_FALSE(gtk.ok());
    EXPECT_EQ(gtk.error().code, base::Error::Code::NotFound);
    EXPECT_NE(gtk.error().message.find("libtobirune-platform-gtk.so"), std::string::npos);
    EXPECT_NE(gtk.error().message.find((m_folder / "empty").string()), std::string::npos);

    // No camera: nothing listed, nothing opened.
    ModuleCameraService cameras(loader);
    EXPECT_TRUE(cameras.devices().empty());
    EXPECT_FALSE(cameras.Open("any", 640, 480).ok());
    EXPECT_TRUE(m_log.Contains("Camera: no camera found", base::Log::Level::Info));

    // No file chooser: the picker is unavailable.
    ModuleFileChooser chooser(loader);
    EXPECT_FALSE(chooser.isAvailable());
    auto shown = chooser.Open("Pick", [](base::Result<std::string>) { FAIL(); });
    ASSERT_FALSE(shown.ok());
    EXPECT_EQ(shown.error().code, base::Error::Code::Unsupported);
    chooser.Update();

    // No web view: the page opens in the browser.
    const fs::path browsed = m_folder / "browsed";
    ModuleWebViewService webView(loader, nullptr, WriteOpener(browsed));
    webView.SetVisible(true);
    ASSERT_TRUE(webView.LoadUrl("https://example.com/support").ok());
    ASSERT_TRUE(testing_support::WaitForFile(browsed));
    EXPECT_FALSE(webView.isVisible());
    webView.Update();

    // No notifications on screen: one warning, and the game goes on.
    ModuleNotificationDisplay display(loader);
    EXPECT_TRUE(display.Open("Tobirune"));
    EXPECT_FALSE(display.Show("one", "text"));
    EXPECT_FALSE(display.Show("two", "text"));
    display.CloseAll();
    EXPECT_EQ(m_log.Count("Local notifications cannot be shown", base::Log::Level::Warning), 1u);

    // Each missing module is told once, however often its services ask.
    for (const Module module : {Module::Gtk, Module::Gstreamer, Module::Notify}) {
        EXPECT_EQ(m_log.Count(PlatformModuleLoader::FileName(module) + " not found",
                              base::Log::Level::Error),
                  1u)
            << m_log.Joined();
    }
}

// A file in a module's place that is no module of this build is refused with the reason, and the
// service falls back as if it were missing.
struct ForeignFileCase {
    const char* name;
    bool isLibrary;  // a real shared library (zlib) rather than a text file
    const char* reason;
};

class ForeignModuleTest : public PlatformModuleLoaderTest,
                          public testing::WithParamInterface<ForeignFileCase> {};

TEST_P(ForeignModuleTest, IsRefusedWithTheReason) {
    const ForeignFileCase& foreign = GetParam();
    const fs::path file = m_folder / PlatformModuleLoader::FileName(Module::Gstreamer);
    if (foreign.isLibrary) {
        void* zlib = dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(zlib, nullptr);
        Dl_info info{};
        ASSERT_NE(dladdr(dlsym(zlib, "zlibVersion"), &info), 0);
        fs::copy_file(info.dli_fname, file);
    } else {
        std::ofstream(file) << "not a library\n";
    }
    PlatformModuleLoader loader({m_folder.string()});
    auto opened = loader.Open(Module::Gstreamer);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().message.find(foreign.reason), std::string::npos)
        << opened.error().message;
    ModuleCameraService cameras(loader);
    EXPECT_TRUE(cameras.devices().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignModuleTest,
                         testing::Values(ForeignFileCase{"NotALibrary", false, "cannot be opened"},
                                         ForeignFileCase{"LibraryWithoutTheEntry", true,
                                                         "is not one of this build of the game"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
