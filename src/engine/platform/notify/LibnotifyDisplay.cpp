/*
 * Shows desktop notifications through libnotify and keeps a reference to each one shown, so that
 * CloseAll can withdraw them later. Show displays nothing until Open has succeeded. Failures of
 * both share one flag, so an object logs a single warning however many calls fail.
 */
#include "engine/platform/notify/LibnotifyDisplay.h"

#include <libnotify/notify.h>

#include "base/Log.h"

namespace engine {

// Only drops the references; CloseAll is the call that asks for closing. The references go before
// notify_uninit, while the library is still initialised.
LibnotifyDisplay::~LibnotifyDisplay() {
    for (void* shown : m_shown) g_object_unref(G_OBJECT(shown));
    if (m_opened) notify_uninit();
}

void LibnotifyDisplay::WarnOnce(const std::string& why) {
    if (m_warned) return;
    m_warned = true;
    base::Log::Warning("Local notifications cannot be shown on this desktop: " + why);
}

bool LibnotifyDisplay::Open(const std::string& applicationName) {
    if (m_opened) return true;
    m_opened = notify_init(applicationName.c_str());
    if (!m_opened) WarnOnce("libnotify did not initialise");
    return m_opened;
}

bool LibnotifyDisplay::Show(const std::string& title, const std::string& text) {
    if (!m_opened) {
        WarnOnce("libnotify is not initialised");
        return false;
    }
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(notification, &error)) {
        WarnOnce(error != nullptr ? error->message : "no notification service");
        if (error != nullptr) g_error_free(error);
        g_object_unref(G_OBJECT(notification));
        return false;
    }
    // The reference from notify_notification_new passes to the list here; the failure path above
    // releases it itself.
    m_shown.push_back(notification);
    return true;
}

void LibnotifyDisplay::CloseAll() {
    for (void* shown : m_shown) {
        auto* notification = static_cast<NotifyNotification*>(shown);
        GError* error = nullptr;
        notify_notification_close(notification, &error);  // already closed by the user: fine
        if (error != nullptr) g_error_free(error);
        g_object_unref(G_OBJECT(notification));
    }
    m_shown.clear();
}

}  // namespace engine
