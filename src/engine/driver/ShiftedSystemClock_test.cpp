#include "engine/driver/ShiftedSystemClock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The machine's clocks keep running between reads, so compare with a little slack.
constexpr double SlackSeconds = 5.0;

TEST(ShiftedSystemClockTest, AdvanceMovesBothClocksAndShiftWallOnlyTheWallClock) {
    ShiftedSystemClock clock;
    const double realtime = clock.realtimeSeconds();
    const base::Ticks wall = clock.wallUtcTicks();

    clock.Advance(13 * 3600.0);
    EXPECT_NEAR(clock.realtimeSeconds() - realtime, 13 * 3600.0, SlackSeconds);
    EXPECT_NEAR(static_cast<double>(clock.wallUtcTicks() - wall) / base::TicksPerSecond,
                13 * 3600.0, SlackSeconds);

    clock.ShiftWall(-2 * 3600.0);
    EXPECT_NEAR(clock.realtimeSeconds() - realtime, 13 * 3600.0, SlackSeconds);
    EXPECT_NEAR(static_cast<double>(clock.wallUtcTicks() - wall) / base::TicksPerSecond,
                11 * 3600.0, SlackSeconds);
    // Local time moves with the wall clock.
    EXPECT_NEAR(
        static_cast<double>(clock.wallLocalTicks() - clock.wallUtcTicks()) / base::TicksPerSecond,
        static_cast<double>(base::LocalNowTicks() - base::UtcNowTicks()) / base::TicksPerSecond,
        SlackSeconds);
}

}  // namespace
}  // namespace engine
