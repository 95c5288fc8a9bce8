/*
 * Puts together the device services of a run, either the desktop's own or a full set of fakes.
 * Both end up as a Platform, which owns the services and passes each frame's Update() on to the
 * image picker and the web view. The desktop services that need device modules share the default
 * module loader. The fakes are created together with typed pointers to them before ownership moves
 * into the base class, so a test can script the same objects the game uses.
 */
#include "engine/platform/Platform.h"

#include <cassert>

#include "base/Log.h"

#include "engine/platform/DesktopImagePicker.h"
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/DesktopPermissionService.h"
#include "engine/platform/DesktopPhotoLibrary.h"
#include "engine/platform/DesktopScreenService.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/DesktopWebViewService.h"
#include "engine/platform/FakeCameraService.h"
#include "engine/platform/FakeImagePicker.h"
#include "engine/platform/FakeNotificationService.h"
#include "engine/platform/FakePermissionService.h"
#include "engine/platform/FakePhotoLibrary.h"
#include "engine/platform/FakeScreenService.h"
#include "engine/platform/FakeShareService.h"
#include "engine/platform/FakeWebViewService.h"
#include "engine/platform/ModuleCameraService.h"
#include "engine/platform/ModuleFileChooser.h"
#include "engine/platform/ModuleWebViewService.h"

namespace engine {

// The accessors and Update() dereference the services without testing them, so an empty slot
// breaks the precondition. The assert reads m_services because the parameter has already been
// moved from.
Platform::Platform(Services services) : m_services(std::move(services)) {
    assert(m_services.permissions && m_services.notifications && m_services.webView &&
           m_services.imagePicker && m_services.share && m_services.photos && m_services.cameras &&
           m_services.screen);
}

// Picker callbacks run inside this call, on the caller's thread and before the web view has its
// turn.
void Platform::Update() {
    m_services.imagePicker->Update();
    m_services.webView->Update();
}

// Services only knows the interfaces, so the concrete types are kept beside it. The pointers stay
// valid when `services` is moved, because moving a unique_ptr does not move the object it owns.
struct FakePlatform::Fakes {
    Platform::Services services;
    FakePermissionService* permissions = nullptr;
    FakeNotificationService* notifications = nullptr;
    FakeWebViewService* webView = nullptr;
    FakeImagePicker* imagePicker = nullptr;
    FakeShareService* share = nullptr;
    FakePhotoLibrary* photos = nullptr;
    FakeCameraService* cameras = nullptr;
    FakeScreenService* screen = nullptr;
};

namespace {

// Makes a fake, keeps a typed pointer to it and hands ownership to `slot`.
template <typename Fake, typename Slot>
Fake* Install(std::unique_ptr<Slot>& slot) {
    auto fake = std::make_unique<Fake>();
    // Taken before the move, which leaves `fake` empty; the slot knows the object only by its
    // interface.
    Fake* raw = fake.get();
    slot = std::move(fake);
    return raw;
}

// The desktop's cameras, or the test pattern's when there are none.
class CamerasOrTestPattern : public CameraService {
public:
    explicit CamerasOrTestPattern(PlatformModuleLoader& modules) : m_desktop(modules) {}

    std::vector<CameraDevice> devices() override {
        // The desktop is asked on every call, so a camera that appears later takes the place of
        // the test pattern.
        std::vector<CameraDevice> devices = m_desktop.devices();
        if (!devices.empty()) return devices;
        // The list may be asked for repeatedly, so the fallback is logged only the first time.
        if (!m_told) base::Log::Info("Camera: showing the test pattern instead");
        m_told = true;
        return m_testPattern.devices();
    }
    base::Result<std::unique_ptr<Camera>> Open(const std::string& name, int requestedWidth,
                                               int requestedHeight) override {
        // Decides by the same test as devices(), so a listed name goes to the service that listed
        // it, provided the desktop's list has not become empty or filled in between.
        if (!m_desktop.devices().empty()) {
            return m_desktop.Open(name, requestedWidth, requestedHeight);
        }
        return m_testPattern.Open(name, requestedWidth, requestedHeight);
    }

private:
    ModuleCameraService m_desktop;
    FakeCameraService m_testPattern;
    bool m_told = false;
};

}  // namespace

FakePlatform::FakePlatform()
    : FakePlatform([] {
          // The base class needs the services and the members need the typed pointers, so both are
          // made in one step and passed to the private constructor.
          Fakes fakes;
          fakes.permissions = Install<FakePermissionService>(fakes.services.permissions);
          fakes.notifications = Install<FakeNotificationService>(fakes.services.notifications);
          fakes.webView = Install<FakeWebViewService>(fakes.services.webView);
          fakes.imagePicker = Install<FakeImagePicker>(fakes.services.imagePicker);
          fakes.share = Install<FakeShareService>(fakes.services.share);
          fakes.photos = Install<FakePhotoLibrary>(fakes.services.photos);
          fakes.cameras = Install<FakeCameraService>(fakes.services.cameras);
          fakes.screen = Install<FakeScreenService>(fakes.services.screen);
          return fakes;
      }()) {}

// The base is initialised first and takes only `services`; the plain pointers in `fakes` can still
// be read afterwards.
FakePlatform::FakePlatform(Fakes fakes)
    : Platform(std::move(fakes.services)),
      m_permissions(fakes.permissions),
      m_notifications(fakes.notifications),
      m_webView(fakes.webView),
      m_imagePicker(fakes.imagePicker),
      m_share(fakes.share),
      m_photos(fakes.photos),
      m_cameras(fakes.cameras),
      m_screen(fakes.screen) {}

std::unique_ptr<Platform> MakeDesktopPlatform(const DesktopPlatformOptions& options) {
    PlatformModuleLoader& modules = PlatformModuleLoader::Default();
    Platform::Services services;
    services.permissions = std::make_unique<DesktopPermissionService>();
    services.notifications =
        std::make_unique<DesktopNotificationService>(nullptr, options.applicationName);
    if (options.webPages == DesktopPlatformOptions::WebPages::NotShown) {
        services.webView = std::make_unique<DesktopWebViewService>("");
    } else {
        // Only the windowed view is given the module loader and the source of the game window's
        // place.
        services.webView = std::make_unique<ModuleWebViewService>(modules, options.gameWindow);
    }
    services.imagePicker =
        std::make_unique<DesktopImagePicker>(std::make_unique<ModuleFileChooser>(modules));
    services.share = std::make_unique<DesktopShareService>();
    services.photos = std::make_unique<DesktopPhotoLibrary>(options.shutterSound);
    // The wrapper still prefers real cameras. Without it, a desktop with no camera gives an empty
    // list.
    if (options.noCamera == DesktopPlatformOptions::NoCamera::TestPattern) {
        services.cameras = std::make_unique<CamerasOrTestPattern>(modules);
    } else {
        services.cameras = std::make_unique<ModuleCameraService>(modules);
    }
    services.screen =
        std::make_unique<DesktopScreenService>(options.windowWidth, options.windowHeight);
    // All eight slots are filled on every path by now, as the constructor demands.
    return std::make_unique<Platform>(std::move(services));
}

std::unique_ptr<FakePlatform> MakeFakePlatform() { return std::make_unique<FakePlatform>(); }

}  // namespace engine
