#pragma once

namespace engine {
class CameraService;
class ImagePickerService;
class NotificationService;
class PhotoLibrary;
class ShareService;
class PermissionService;
class Renderer;
class ScreenService;
class WebRequestPump;
class WebViewService;
}  // namespace engine

namespace game {

// What the program's host owns and hands to the scenes it registers: all borrowed, each must
// outlive the scenes. The System scene's builder gives each manager its own; nothing is
// published through a static.
struct GameServices {
    // Scenes that show shipped pictures make their textures here; null: their stand-ins.
    engine::Renderer* pictures = nullptr;
    // The run's web request pump (the Player's); null: requests fail at once.
    engine::WebRequestPump* requests = nullptr;
    // The device: null is the desktop's permissions and screen, and no notifications.
    engine::PermissionService* permissions = nullptr;
    engine::ScreenService* screen = nullptr;
    engine::NotificationService* notifications = nullptr;
    // The in-app web view; null: pages open in their frame and show nothing.
    engine::WebViewService* webView = nullptr;
    // The photo mode's devices. Null: no camera, no gallery, photos cannot be saved, nothing to
    // share with.
    engine::CameraService* cameras = nullptr;
    engine::ImagePickerService* imagePicker = nullptr;
    engine::PhotoLibrary* photos = nullptr;
    engine::ShareService* share = nullptr;
};

}  // namespace game
