// The GTK device module, libtobirune-platform-gtk.so: the image picker's file chooser and, where
// WebKitGTK is, the in-app web view.
#include "engine/platform/gtk/DesktopFileChooser.h"
#include "engine/platform/gtk/WebKitWebViewService.h"
#include "engine/platform/module/ModuleHost.h"

// The table is static because the caller receives its address; it is filled on the first call,
// after Attach() has been given the host.
TOBIRUNE_DEFINE_PLATFORM_MODULE_ENTRY {
    engine::ModuleHost::Attach(host);
    static const engine::PlatformModuleServices services = [] {
        engine::PlatformModuleServices made;
        made.makeFileChooser = []() -> std::unique_ptr<engine::FileChooser> {
            return std::make_unique<engine::DesktopFileChooser>();
        };
#ifdef TOBIRUNE_WITH_WEBKIT
        // Set only in a build with WebKitGTK. The view is handed ModuleHost's RequestFrame; with
        // an empty callback it would ask FrameSchedule directly.
        made.makeWebView =
            [](engine::WebViewHostFrameSource gameWindow,
               const std::string& browser) -> std::unique_ptr<engine::WebViewService> {
            return std::make_unique<engine::WebKitWebViewService>(std::move(gameWindow), browser,
                                                                  engine::ModuleHost::RequestFrame);
        };
#endif
        return made;
    }();
    return &services;
}
