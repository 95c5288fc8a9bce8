/*
 * Tests the schedule's order directly, then a fake service that Advance() carries through time, so
 * that long delays need no waiting. The last test also depends on the real UTC clock, from which
 * ScheduleAt() works out its delay.
 */
#include "engine/platform/NotificationSchedule.h"

#include <gtest/gtest.h>

#include "engine/platform/FakeNotificationService.h"

namespace engine {
namespace {

std::vector<std::string> Titles(const std::vector<NotificationSchedule::Entry>& entries) {
    std::vector<std::string> titles;
    for (const auto& entry : entries) titles.push_back(entry.title);
    return titles;
}

TEST(NotificationScheduleTest, TakesWhatIsDueEarliestFirstAndTiesInOrderAdded) {
    NotificationSchedule schedule;
    EXPECT_FALSE(schedule.nextDueMs().has_value());
    const int late = schedule.Add("late", "", 500);
    const int early = schedule.Add("early", "", 100);
    schedule.Add("tie-first", "", 300);
    schedule.Add("tie-second", "", 300);
    // Ids follow the order of the calls, not of the due moments.
    EXPECT_LT(late, early);
    EXPECT_EQ(schedule.nextDueMs(), 100);

    EXPECT_TRUE(schedule.TakeDue(99).empty());
    // A moment equal to `nowMs` counts as due: both entries at 300 come out, while the one at 500
    // stays.
    EXPECT_EQ(Titles(schedule.TakeDue(300)),
              (std::vector<std::string>{"early", "tie-first", "tie-second"}));
    EXPECT_EQ(schedule.nextDueMs(), 500);
    schedule.Clear();
    EXPECT_TRUE(schedule.TakeDue(1'000'000).empty());
}

TEST(FakeNotificationServiceTest, ShowsAtTheMomentOnItsClockAndCancelsPending) {
    FakeNotificationService notifications;
    ASSERT_TRUE(notifications.Initialize({"interval", "Interval", ""}).ok());
    ASSERT_TRUE(notifications.channel().has_value());
    EXPECT_EQ(notifications.channel()->id, "interval");

    notifications.Schedule("Title", "Chapter ready", 90'000);
    notifications.Advance(89'999);
    EXPECT_TRUE(notifications.displayed().empty());
    // 89,999 + 1 reaches the delay of 90,000 ms exactly.
    notifications.Advance(1);
    ASSERT_EQ(notifications.displayed().size(), 1u);
    EXPECT_EQ(notifications.displayed()[0].text, "Chapter ready");

    notifications.Schedule("Again", "", 1'000);
    notifications.CancelAllScheduled();
    notifications.Advance(10'000);
    // Still the first notification alone: the cancelled one did not appear, yet history() below
    // holds both.
    EXPECT_EQ(notifications.displayed().size(), 1u);
    EXPECT_EQ(notifications.cancelCount(), 1);
    ASSERT_EQ(notifications.history().size(), 2u);
    EXPECT_EQ(notifications.history()[1].delayMs, 1'000);

    notifications.RemoveDisplayed();
    EXPECT_TRUE(notifications.displayed().empty());
}

TEST(FakeNotificationServiceTest, FireTimeInThePastShowsAtOnce) {
    FakeNotificationService notifications;
    notifications.ScheduleAt("Past", "", base::UtcNowTicks() - base::TicksPerSecond);
    notifications.ScheduleAt("Future", "", base::UtcNowTicks() + 60 * base::TicksPerSecond);
    notifications.Advance(0);
    ASSERT_EQ(notifications.displayed().size(), 1u);
    EXPECT_EQ(notifications.displayed()[0].title, "Past");
    // ScheduleAt() reads the clock slightly later than the test did, so the delay may come out a
    // little under 60,000 ms; the tolerance of one second absorbs that.
    EXPECT_NEAR(static_cast<double>(notifications.history()[1].delayMs), 60'000.0, 1'000.0);
}

}  // namespace
}  // namespace engine
