/*
 * Schedules notifications on a clock that stands still until Advance() moves it and shifts the due
 * entries to the displayed list.
 */
#include "engine/platform/FakeNotificationService.h"

#include <algorithm>

namespace engine {

base::Status FakeNotificationService::Initialize(const NotificationChannel& channel) {
    m_channel = channel;
    return base::Ok();
}

int FakeNotificationService::Schedule(const std::string& title, const std::string& text,
                                      std::int64_t delayMs) {
    // A negative delay counts as 0, also in the history. At clock 500, a delay of 200 is due at
    // 700.
    const std::int64_t delay = std::max<std::int64_t>(0, delayMs);
    const int id = m_schedule.Add(title, text, m_nowMs + delay);
    m_history.push_back(Scheduled{id, title, text, delay});
    return id;
}

void FakeNotificationService::CancelAllScheduled() {
    ++m_cancelCount;
    // Only waiting entries go; displayed ones and the history stay.
    m_schedule.Clear();
}

void FakeNotificationService::RemoveDisplayed() {
    ++m_removeDisplayedCount;
    m_displayed.clear();
}

void FakeNotificationService::Advance(std::int64_t ms) {
    m_nowMs += std::max<std::int64_t>(0, ms);
    for (auto& entry : m_schedule.TakeDue(m_nowMs)) m_displayed.push_back(std::move(entry));
}

}  // namespace engine
