#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/NotificationDisplay.h"
#include "engine/platform/NotificationSchedule.h"
#include "engine/platform/NotificationService.h"

namespace engine {

// Local notifications on the desktop while the game runs. A worker thread of its own sleeps
// until the earliest scheduled moment (on the monotonic clock) and then hands the notification
// to the display, so it appears on time however slowly (or not at all) the frame loop runs
// while the window is in the background. The display is used from that thread only.
// Notifications still pending when the game quits are dropped: there is no daemon to keep
// them.
class DesktopNotificationService : public NotificationService {
public:
    // `display` defaults to libnotify's, from its device module (ModuleNotificationDisplay).
    explicit DesktopNotificationService(std::unique_ptr<NotificationDisplay> display = nullptr,
                                        std::string applicationName = "Tobirune");
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    // The desktop has no channels; the call only records the channel.
    base::Status Initialize(const NotificationChannel& channel) override;
    int Schedule(const std::string& title, const std::string& text, std::int64_t delayMs) override;
    void CancelAllScheduled() override;
    void RemoveDisplayed() override;
    bool IsPermitted() override { return true; }
    // Logs that the desktop has no such settings page.
    void OpenAppSettings() override;

    // What is still waiting for its moment (due times on the monotonic clock, NowMs()).
    std::vector<NotificationSchedule::Entry> scheduled() const;
    // Notifications handed to the display so far (shown or not).
    size_t deliveredCount() const;
    // Waits up to `timeoutMs` for deliveredCount() to reach `count`.
    bool WaitForDelivered(size_t count, int timeoutMs) const;
    // The monotonic clock the schedule runs on, in milliseconds.
    static std::int64_t NowMs();

private:
    void Run();

    std::unique_ptr<NotificationDisplay> m_display;
    std::string m_applicationName;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    NotificationSchedule m_schedule;
    NotificationChannel m_channel;
    bool m_removeDisplayedRequested = false;
    bool m_stopping = false;
    size_t m_delivered = 0;
    std::thread m_worker;
};

}  // namespace engine
