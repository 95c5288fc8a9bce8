#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/Result.h"

namespace engine {

// Where notifications are filed (a channel on phones that group them).
struct NotificationChannel {
    std::string id = "default";
    std::string name = "Default";
    std::string description;
};

// Local notifications: scheduled by the game, shown by the system at their moment.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Prepares the service and registers the channel. Safe to call again.
    virtual base::Status Initialize(const NotificationChannel& channel) = 0;
    // Shows one notification `delayMs` from now (negative counts as 0). Returns its id.
    virtual int Schedule(const std::string& title, const std::string& text,
                         std::int64_t delayMs) = 0;
    // Shows one notification at `fireTimeUtc`, a UTC date-time (now when it has passed). The
    // moment is fixed when scheduling: a later change of the wall clock does not move it.
    int ScheduleAt(const std::string& title, const std::string& text, base::Ticks fireTimeUtc);
    // Forgets every notification not yet shown.
    virtual void CancelAllScheduled() = 0;
    // Takes away the notifications already on screen.
    virtual void RemoveDisplayed() = 0;
    virtual bool IsPermitted() = 0;
    // Opens the system's notification settings of the game, where there are any.
    virtual void OpenAppSettings() = 0;
};

}  // namespace engine
