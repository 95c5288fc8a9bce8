/*
 * Hands a file to the desktop portal over the session bus as an open descriptor instead of a path.
 * One synchronous pass connects, opens the file, sends the descriptor and turns the reply or
 * GError into a Status, so the calling thread waits up to three seconds for the portal's answer.
 */
#include "engine/platform/portal/DesktopPortal.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

namespace engine::DesktopPortal {

base::Status OpenFile(const std::string& path) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        const std::string reason = error != nullptr ? error->message : "no session bus";
        g_clear_error(&error);
        return base::Error::Make(base::Error::Code::Unsupported, reason);
    }
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        g_object_unref(bus);
        return base::Error::Make(base::Error::Code::IoError, "cannot open " + path);
    }
    GUnixFDList* files = g_unix_fd_list_new();
    // The list takes a duplicate of the descriptor, so ours can be closed at once. The result is
    // its index in the list, which is what the message carries, or -1 with error set.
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
    // Building the message consumes the options; when no message was built they must be freed
    // here.
    if (handle < 0) g_variant_builder_clear(&options);
    g_object_unref(files);
    g_object_unref(bus);
    if (reply == nullptr) {
        const std::string reason = error != nullptr ? error->message : "no answer";
        g_clear_error(&error);
        return base::Error::Make(base::Error::Code::Unsupported, reason);
    }
    // The content of the reply is not looked at: Ok means that the portal answered the call, not
    // that a program has shown the file.
    g_variant_unref(reply);
    return base::Ok();
}

}  // namespace engine::DesktopPortal
