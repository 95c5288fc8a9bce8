#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Result.h"
#include "engine/platform/DesktopCameraOptions.h"
#include "engine/platform/WebViewHostFrame.h"

// What the game and its device modules say to each other. The desktop services that need large
// libraries (GTK and WebKitGTK, GStreamer, libnotify, GIO for the portal) are built as shared
// modules beside the program and opened the first time a service is used, so a run that never
// shows a page, a camera or a notification never loads those libraries.
//
// A module is built with the game from the same headers, so C++ objects cross the boundary as
// they are. It keeps its own copy of the few engine parts it uses and exports one symbol, the
// entry below; the program lends it the log and the frame loop through PlatformModuleHost.
// Modules are never unloaded: what they made may live until the program ends.

namespace engine {

class CameraService;
class FileChooser;
class NotificationDisplay;
class WebViewService;

struct PlatformModuleHost {
    // Writes one line to the program's log. Any thread.
    void (*log)(base::Log::Level level, std::string_view message);
    // Asks the program's frame loop for its next frame. Main thread.
    void (*requestFrame)();
};

// What a module makes; what it does not make is null.
struct PlatformModuleServices {
    std::unique_ptr<CameraService> (*makeCameras)(const DesktopCameraOptions& options) = nullptr;
    std::unique_ptr<FileChooser> (*makeFileChooser)() = nullptr;
    // `browser` is the program handed pages that do not belong in the view.
    std::unique_ptr<WebViewService> (*makeWebView)(WebViewHostFrameSource gameWindow,
                                                   const std::string& browser) = nullptr;
    std::unique_ptr<NotificationDisplay> (*makeNotificationDisplay)() = nullptr;
    base::Status (*openFileThroughPortal)(const std::string& path) = nullptr;
};

using PlatformModuleEntry = const PlatformModuleServices* (*)(const PlatformModuleHost* host);

// The entry's name carries the version of the structures above: change it with them, so that a
// module left over from another build is refused by name instead of misread.
#define TOBIRUNE_PLATFORM_MODULE_ENTRY tobirune_platform_module_1
inline constexpr const char* PlatformModuleEntryName = "tobirune_platform_module_1";

}  // namespace engine

// Declares a module's entry (exported, C linkage). The entry may be called more than once and
// returns the same services each time.
#define TOBIRUNE_DEFINE_PLATFORM_MODULE_ENTRY                                               \
    extern "C" __attribute__((visibility("default"))) const engine::PlatformModuleServices* \
    TOBIRUNE_PLATFORM_MODULE_ENTRY(const engine::PlatformModuleHost* host)
