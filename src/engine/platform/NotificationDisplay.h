#pragma once

#include <string>

namespace engine {

// What puts a notification on the desktop. DesktopNotificationService calls it from its own
// worker thread only, so an implementation needs no lock.
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;

    // Called once before the first Show(). False when notifications cannot be shown at all.
    virtual bool Open(const std::string& applicationName) = 0;
    // False when this one could not be shown; the caller goes on.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
    // Closes what Show() put up and is still on screen.
    virtual void CloseAll() = 0;
};

}  // namespace engine
