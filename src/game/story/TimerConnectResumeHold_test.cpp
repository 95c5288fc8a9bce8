/*
 * Drives the hold against a test timer and clock through one page visit: resume is held, a pause
 * passes, then the page closes and the pause is deducted. The wait goes from 10,800,000 ms to
 * 7,200,000 ms after 3600 seconds away.
 */
#include "game/story/TimerConnectResumeHold.h"

#include <gtest/gtest.h>

#include "game/story/TimerManager.h"
#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using testing::TimerFolder;
using testing::TimerWorld;

constexpr int Hour = 60 * 60 * 1000;

TEST(TimerConnectResumeHoldTest, HoldsTheTimersResumeAndAppliesAPauseThatCameMeanwhileOnce) {
    TimerFolder folder{"hold"};
    TimerWorld world{folder.path()};
    TimerConnectResumeHold hold;
    world.timer().SetIntervalTime(3.0 * Hour);

    hold.SetConnectResume(false);  // a page opens
    EXPECT_FALSE(world.timer().isConnectResume());
    world.timer().SaveSuspendDate();
    world.clock().Advance(3600.0);
    world.timer().OnResumeFromSuspend();
    EXPECT_EQ(world.timer().intervalTime(), 3.0 * Hour) << "held back while the page is open";

    hold.SetConnectResume(true);  // the page has closed
    hold.ApplyWaitingSuspend();
    EXPECT_TRUE(world.timer().isConnectResume());
    EXPECT_FALSE(world.timer().isConnectWait());
    EXPECT_NEAR(world.timer().intervalTime(), 2.0 * Hour, 1.0);

    // The first call cleared the waiting flag and the suspend date, so a second one finds nothing
    // to deduct.
    hold.ApplyWaitingSuspend();
    EXPECT_NEAR(world.timer().intervalTime(), 2.0 * Hour, 1.0) << "applied once";
}

}  // namespace
}  // namespace game
