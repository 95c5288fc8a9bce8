#include "engine/platform/DesktopShareService.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "engine/platform/Subprocess.h"

namespace engine {

DesktopShareService::DesktopShareService(std::string opener, Portal portal)
    : m_opener(std::move(opener)), m_portal(portal) {}

base::Status DesktopShareService::OpenThroughPortal(const std::string& imagePath) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        const std::string reason = error != nullptr ? error->message : "no session bus";
        g_clear_error(&error);
        return base::Error::Make(base::Error::Code::Unsupported, reason);
    }
    const int file = ::open(imagePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        g_object_unref(bus);
        return base::Error::Make(base::Error::Code::IoError, "cannot open " + imagePath);
    }
    GUnixFDList* files = g_unix_fd_list_new();
    const int handle = g_unix_fd_list_append(files, file, &error);
    ::close(file);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    // A portal that is not running already is not started: xdg-open is quicker then, and the
    // game does not wait for a service that may never come.
    GVariant* reply = handle < 0 ? nullptr
                                 : g_dbus_connection_call_with_unix_fd_list_sync(
                                       bus, "org.freedesktop.portal.Desktop",
                                       "/org/freedesktop/portal/desktop",
                                       "org.freedesktop.portal.OpenURI", "OpenFile",
                                       g_variant_new("(sha{sv})", "", handle, &options),
                                       G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                       3000, files, nullptr, nullptr, &error);
    if (handle < 0) g_variant_builder_clear(&options);
    g_object_unref(files);
    g_object_unref(bus);
    if (reply == nullptr) {
        const std::string reason = error != nullptr ? error->message : "no answer";
        g_clear_error(&error);
        return base::Error::Make(base::Error::Code::Unsupported, reason);
    }
    g_variant_unref(reply);
    return base::Ok();
}

base::Status DesktopShareService::Share(const std::string& text, const std::string& url,
                                        const std::string& imagePath) {
    std::error_code error;
    if (imagePath.empty() || !std::filesystem::is_regular_file(imagePath, error)) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "Share: no picture at \"" + imagePath + "\"");
    }
    base::Log::Info("Share: " + imagePath + "\n  text = " + text + "\n  url = " + url);
    if (m_portal == Portal::Use) {
        auto opened = OpenThroughPortal(imagePath);
        if (opened) return opened;
        base::Log::Info("Share: no desktop portal (" + opened.error().message + "); using " +
                        m_opener);
    }
    auto started = Subprocess::Start({m_opener, imagePath});
    if (!started) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Share: " + started.error().message);
    }
    return base::Ok();
}

}  // namespace engine
