#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NotificationSchedule.h"
#include "engine/platform/NotificationService.h"

namespace engine {

// Records what the game scheduled, on a clock of its own that a test moves with Advance():
// notifications whose moment has come move from scheduled() to displayed().
class FakeNotificationService : public NotificationService {
public:
    struct Scheduled {
        int id = 0;
        std::string title;
        std::string text;
        std::int64_t delayMs = 0;
    };

    base::Status Initialize(const NotificationChannel& channel) override;
    int Schedule(const std::string& title, const std::string& text, std::int64_t delayMs) override;
    void CancelAllScheduled() override;
    void RemoveDisplayed() override;
    bool IsPermitted() override { return m_permitted; }
    void OpenAppSettings() override { ++m_openSettingsCount; }

    // Moves the fake clock on and shows what has come due.
    void Advance(std::int64_t ms);
    void SetPermitted(bool permitted) { m_permitted = permitted; }

    const std::optional<NotificationChannel>& channel() const { return m_channel; }
    // Every Schedule() call, also the cancelled and the shown ones.
    const std::vector<Scheduled>& history() const { return m_history; }
    // Still waiting; due times on the fake clock.
    const std::vector<NotificationSchedule::Entry>& scheduled() const {
        return m_schedule.entries();
    }
    // On screen: shown and not removed.
    const std::vector<NotificationSchedule::Entry>& displayed() const { return m_displayed; }
    int cancelCount() const { return m_cancelCount; }
    int removeDisplayedCount() const { return m_removeDisplayedCount; }
    int openSettingsCount() const { return m_openSettingsCount; }

private:
    std::optional<NotificationChannel> m_channel;
    NotificationSchedule m_schedule;
    std::vector<Scheduled> m_history;
    std::vector<NotificationSchedule::Entry> m_displayed;
    std::int64_t m_nowMs = 0;
    bool m_permitted = true;
    int m_cancelCount = 0;
    int m_removeDisplayedCount = 0;
    int m_openSettingsCount = 0;
};

}  // namespace engine
