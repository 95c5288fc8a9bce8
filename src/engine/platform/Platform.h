#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/CameraService.h"
#include "engine/platform/ImagePickerService.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/PhotoLibrary.h"
#include "engine/platform/ScreenService.h"
#include "engine/platform/ShareService.h"
#include "engine/platform/WebViewHostFrame.h"
#include "engine/platform/WebViewService.h"

namespace engine {

class FakeCameraService;
class FakeImagePicker;
class FakeNotificationService;
class FakePermissionService;
class FakePhotoLibrary;
class FakeScreenService;
class FakeShareService;
class FakeWebViewService;

// The device services of one run, one of each, owned here. Update() runs once per frame on
// the main thread: delivers the answers that came in from outside (picked images) and lets
// the web view do its work.
class Platform {
public:
    struct Services {
        std::unique_ptr<PermissionService> permissions;
        std::unique_ptr<NotificationService> notifications;
        std::unique_ptr<WebViewService> webView;
        std::unique_ptr<ImagePickerService> imagePicker;
        std::unique_ptr<ShareService> share;
        std::unique_ptr<PhotoLibrary> photos;
        std::unique_ptr<CameraService> cameras;
        std::unique_ptr<ScreenService> screen;
    };

    // Every service must be given.
    explicit Platform(Services services);
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PermissionService& permissions() { return *m_services.permissions; }
    NotificationService& notifications() { return *m_services.notifications; }
    WebViewService& webView() { return *m_services.webView; }
    ImagePickerService& imagePicker() { return *m_services.imagePicker; }
    ShareService& share() { return *m_services.share; }
    PhotoLibrary& photos() { return *m_services.photos; }
    CameraService& cameras() { return *m_services.cameras; }
    ScreenService& screen() { return *m_services.screen; }

    void Update();

private:
    Services m_services;
};

// The fakes, reachable by their own types for scripting and for reading what they recorded.
class FakePlatform : public Platform {
public:
    FakePlatform();

    FakePermissionService& fakePermissions() { return *m_permissions; }
    FakeNotificationService& fakeNotifications() { return *m_notifications; }
    FakeWebViewService& fakeWebView() { return *m_webView; }
    FakeImagePicker& fakeImagePicker() { return *m_imagePicker; }
    FakeShareService& fakeShare() { return *m_share; }
    FakePhotoLibrary& fakePhotos() { return *m_photos; }
    FakeCameraService& fakeCameras() { return *m_cameras; }
    FakeScreenService& fakeScreen() { return *m_screen; }

private:
    struct Fakes;
    FakePlatform(Fakes fakes);

    FakePermissionService* m_permissions;
    FakeNotificationService* m_notifications;
    FakeWebViewService* m_webView;
    FakeImagePicker* m_imagePicker;
    FakeShareService* m_share;
    FakePhotoLibrary* m_photos;
    FakeCameraService* m_cameras;
    FakeScreenService* m_screen;
};

struct DesktopPlatformOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string applicationName = "Tobirune";
    // What the camera service lists when the desktop has no camera: nothing, or the fake
    // camera's test pattern (scripted runs, so that their screenshots show a camera picture).
    enum class NoCamera { ListNone, TestPattern, Num };
    NoCamera noCamera = NoCamera::ListNone;
    // Plays the game's shutter sound; empty: photos are taken silently.
    std::function<void()> shutterSound;
    // In-app web pages: in their own window over the game's (where WebKitGTK is; elsewhere
    // in the browser), or, for headless runs, not shown at all (only logged).
    enum class WebPages { Windowed, NotShown, Num };
    WebPages webPages = WebPages::Windowed;
    // Where the game's window is, for placing the pages over it.
    WebViewHostFrameSource gameWindow;
};

// The desktop's services. Those that need GTK, WebKitGTK, GStreamer, libnotify or GIO come from
// device modules beside the program (PlatformModuleLoader::Default()), each opened the first
// time its service is used; a missing module is logged and its service falls back as it does
// on a desktop without that library.

std::unique_ptr<Platform> MakeDesktopPlatform(const DesktopPlatformOptions& options = {});
std::unique_ptr<FakePlatform> MakeFakePlatform();

}  // namespace engine
