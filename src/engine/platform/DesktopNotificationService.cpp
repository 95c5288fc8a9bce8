/*
 * Delivers scheduled notifications from a worker thread that sleeps until the next one is due.
 * Calls the worker must react to change the schedule or a flag under m_mutex and then notify
 * m_changed, which makes Run() look at everything again. The display is called with the mutex
 * released, so a slow one does not hold up callers. WaitForDelivered() sleeps on the same
 * condition variable.
 */
#include "engine/platform/DesktopNotificationService.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "engine/platform/ModuleNotificationDisplay.h"

namespace engine {

DesktopNotificationService::DesktopNotificationService(std::unique_ptr<NotificationDisplay> display,
                                                       std::string applicationName)
    : m_display(display
                    ? std::move(display)
                    : std::make_unique<ModuleNotificationDisplay>(PlatformModuleLoader::Default())),
      m_applicationName(std::move(applicationName)) {
    // Started in the body, when the members Run() uses are all constructed.
    m_worker = std::thread([this] { Run(); });
}

DesktopNotificationService::~DesktopNotificationService() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that it cannot fall between Run()'s check and its wait, where the
        // wake-up would be lost.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

std::int64_t DesktopNotificationService::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

base::Status DesktopNotificationService::Initialize(const NotificationChannel& channel) {
    std::lock_guard lock(m_mutex);
    m_channel = channel;
    return base::Ok();
}

int DesktopNotificationService::Schedule(const std::string& title, const std::string& text,
                                         std::int64_t delayMs) {
    int id;
    {
        std::lock_guard lock(m_mutex);
        // A negative delay counts as zero: -500 is due at once.
        id = m_schedule.Add(title, text, NowMs() + std::max<std::int64_t>(0, delayMs));
    }
    // The new entry may be due before the one the worker sleeps for. Waking all matters because a
    // single wake-up could go to a thread in WaitForDelivered() instead.
    m_changed.notify_all();
    return id;
}

void DesktopNotificationService::CancelAllScheduled() {
    {
        std::lock_guard lock(m_mutex);
        m_schedule.Clear();
    }
    m_changed.notify_all();
}

void DesktopNotificationService::RemoveDisplayed() {
    {
        std::lock_guard lock(m_mutex);
        // Requests made before the worker sees the flag merge into one CloseAll().
        m_removeDisplayedRequested = true;
    }
    m_changed.notify_all();
}

void DesktopNotificationService::OpenAppSettings() {
    base::Log::Info("Notification settings: this desktop has none for the game");
}

std::vector<NotificationSchedule::Entry> DesktopNotificationService::scheduled() const {
    std::lock_guard lock(m_mutex);
    return m_schedule.entries();
}

size_t DesktopNotificationService::deliveredCount() const {
    std::lock_guard lock(m_mutex);
    return m_delivered;
}

bool DesktopNotificationService::WaitForDelivered(size_t count, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_delivered >= count; });
}

void DesktopNotificationService::Run() {
    // The display is opened, used and closed on this thread only.
    m_display->Open(m_applicationName);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_removeDisplayedRequested) {
            m_removeDisplayedRequested = false;
            lock.unlock();
            m_display->CloseAll();
            lock.lock();
            // The state may have changed while the mutex was free, so the loop starts over before
            // it sleeps.
            continue;
        }
        // From here on CancelAllScheduled() cannot hold these back: they are in a local list.
        std::vector<NotificationSchedule::Entry> due = m_schedule.TakeDue(NowMs());
        if (!due.empty()) {
            lock.unlock();
            for (const auto& entry : due) m_display->Show(entry.title, entry.text);
            lock.lock();
            // Counted after the whole batch was handed over, so a waiter that sees the count knows
            // those Show() calls have returned.
            m_delivered += due.size();
            m_changed.notify_all();
            continue;
        }
        if (std::optional<std::int64_t> next = m_schedule.nextDueMs()) {
            const auto wakeUp =
                std::chrono::steady_clock::time_point(std::chrono::milliseconds(*next));
            // An early or spurious wake-up is harmless, since the loop checks the due times again.
            m_changed.wait_until(lock, wakeUp);
        } else {
            m_changed.wait(lock);
        }
    }
}

}  // namespace engine
