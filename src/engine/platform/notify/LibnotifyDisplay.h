#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NotificationDisplay.h"

namespace engine {

// Desktop notifications through libnotify (the session bus's notification daemon). Without a
// session bus or daemon it logs one warning and shows nothing; it never fails the game.
class LibnotifyDisplay : public NotificationDisplay {
public:
    LibnotifyDisplay() = default;
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

    bool Open(const std::string& applicationName) override;
    bool Show(const std::string& title, const std::string& text) override;
    void CloseAll() override;

private:
    void WarnOnce(const std::string& why);

    bool m_opened = false;
    bool m_warned = false;
    std::vector<void*> m_shown;  // NotifyNotification*, owned
};

}  // namespace engine
