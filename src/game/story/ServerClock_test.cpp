/*
 * Feeds the clock made-up real-time seconds, so nothing has to wait: one test follows a date from
 * its answer until it is let go, the other the growing waits after failures.
 */
#include "game/story/ServerClock.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ServerClockTest, HoldsNothingUntilTheFirstAnswerThenMovesWithRealTime) {
    ServerClock clock;
    EXPECT_FALSE(clock.hasDate());
    EXPECT_TRUE(clock.isRefreshDue(5.0));
    clock.OnAnswer(1'000 * base::TicksPerSecond, 10.0);
    EXPECT_TRUE(clock.hasDate());
    // 2.5 s after the anchor at 10.0 is 2,500 ms on top of the told date.
    EXPECT_EQ(clock.Now(12.5), 1'000 * base::TicksPerSecond + 2'500 * base::TicksPerMillisecond);
    EXPECT_FALSE(clock.isRefreshDue(10.0 + ServerClock::RefreshIntervalSeconds - 1));
    EXPECT_TRUE(clock.isRefreshDue(10.0 + ServerClock::RefreshIntervalSeconds));
    clock.Forget();
    EXPECT_FALSE(clock.hasDate());
    EXPECT_TRUE(clock.isRefreshDue(11.0));
}

TEST(ServerClockTest, FailuresBackOffDoublingToAMinuteAndAnAnswerResetsIt) {
    ServerClock clock;
    double now = 100.0;
    // The second 60 shows that the wait stays at the cap.
    for (double expected : {1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0}) {
        clock.OnFailure(now);
        EXPECT_FALSE(clock.isRefreshDue(now + expected - 0.01)) << expected;
        EXPECT_TRUE(clock.isRefreshDue(now + expected)) << expected;
        now += expected;
    }
    clock.OnAnswer(0, now);
    // Without this the fresh answer alone would hold off the refresh checked below.
    clock.Forget();
    clock.OnFailure(now);
    EXPECT_TRUE(clock.isRefreshDue(now + ServerClock::RetryFirstSeconds));
}

}  // namespace
}  // namespace game
