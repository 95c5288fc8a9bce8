// The interval timer against the real server on loopback: the server-anchored clock, the
// chapter's start date, the start date posted and read back, and the elapsed server time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "base/DateTime.h"
#include "game/inventory/ElementManager.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"
#include "game/testing/LocalServer.h"
#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using testing::LocalServer;
using testing::TimerFolder;
using testing::TimerWorld;

constexpr std::int64_t Hour = 60 * 60 * 1000;
constexpr base::Ticks HourTicks = 3600 * base::TicksPerSecond;
constexpr base::Ticks DayTicks = 24 * HourTicks;
// How far apart two readings of the server's clock may be in these tests: transfers are real.
constexpr base::Ticks Slack = 20 * base::TicksPerSecond;

class TimerServerTest : public ::testing::Test {
protected:
    TimerServerTest() : server(folder.path() / "server") { StartRun(); }

    // A run of the game: a fresh system scene that knows the player when one was registered.
    void StartRun() {
        world.reset();
        world = std::make_unique<TimerWorld>(folder.path() / "client",
                                             TimerWorld::Options{.network = true, .notice = true});
        world->api().Configure(server.origin(), server.caFile());
        if (!user.userId.empty()) world->database().updateUser(user);
    }

    void Register() {
        bool registered = false;
        world->api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
        ASSERT_TRUE(world->Run(world->api().userRegist()->Request(), [&] { return registered; }));
        user = {world->database().userId(), world->database().simpleId(),
                world->database().accessKey()};
    }

    // The access point lets the timer ask for the server's time; the first refresh follows.
    void FetchAccessPoint() {
        bool answered = false;
        world->api().accessPointGet()->onPostSuccess = [&](const auto&) { answered = true; };
        ASSERT_TRUE(world->Run(world->api().accessPointGet()->Request(), [&] { return answered; }));
        ASSERT_TRUE(world->RunUntil([&] { return world->timer().hasNetworkDate(); }));
    }

    void Admin(const std::string& command, const std::string& value) {
        ASSERT_EQ(LocalServer::RunTool({"admin", "--db", server.databaseUrl(), command, value}), 0);
    }

    size_t TimeRequests() const {
        return world->log.Count("Call WebAPI : " + server.origin() + "/time");
    }

    // What the server's clock says now, asked directly.
    base::Ticks ServerNow() {
        base::Ticks now = 0;
        world->api().timeGet()->onPostSuccess = [&](base::Ticks time) { now = time; };
        EXPECT_TRUE(world->Run(world->api().timeGet()->Request(), [&] { return now != 0; }));
        return now;
    }

    std::int64_t ServerElapsed() {
        std::int64_t elapsed = 0;
        bool called = false;
        EXPECT_TRUE(world->Run(world->timer().CoGetServerElapsedMilliTime([&](std::int64_t value) {
            elapsed = value;
            called = true;
        })));
        EXPECT_TRUE(called);
        return elapsed;
    }

    void PostStartDate(base::Ticks tick) {
        bool success = false;
        ASSERT_TRUE(
            world->Run(world->timer().CoPostLastUpDate(tick, [&](bool ok, int) { success = ok; })));
        ASSERT_TRUE(success);
    }

    TimerFolder folder{"timer-server"};
    LocalServer server;
    wire::DbUser user;
    std::unique_ptr<TimerWorld> world;
};

TEST_F(TimerServerTest, ClockFollowsTheServerNotTheDevice) {
    ASSERT_TRUE(server.ok());
    Register();
    // No server time is asked for before the access point is known: the device's clock rules.
    world->player.RunFrames(10);
    EXPECT_EQ(TimeRequests(), 0u);
    EXPECT_EQ(world->timer().GetDateTimeNow(), world->clock().wallLocalTicks());

    FetchAccessPoint();
    EXPECT_EQ(TimeRequests(), 1u);
    // The device's clock is months away from the server's (and the machine's) time.
    EXPECT_LT(std::llabs(world->timer().GetDateTimeNow() - base::LocalNowTicks()), Slack);

    world->timer().SaveTimeData(12 * Hour, 0, world->timer().GetDateTimeNow(), 0);
    world->clock().ShiftWall(13 * 3600.0);  // the player winds the device's clock on
    world->player.RunFrames(5);
    world->timer().SetTime();
    EXPECT_GT(world->timer().intervalTime(), 12.0 * Hour - 60 * 1000);
    EXPECT_EQ(TimeRequests(), 1u);

    // Real time passes: within the hour nothing is asked, after it the clock is refreshed.
    world->clock().Advance(3000.0);
    world->player.RunFrames(5);
    EXPECT_EQ(TimeRequests(), 1u);
    world->clock().Advance(700.0);
    ASSERT_TRUE(world->RunUntil(
        [&] { return TimeRequests() == 2u && !world->timer().isNetworkDateRefreshing(); }));
    EXPECT_LT(std::llabs(world->timer().GetDateTimeNow() - base::LocalNowTicks()), Slack);
}

TEST_F(TimerServerTest, PauseDropsTheServerTimeUntilTheNextFrameRefreshesIt) {
    Register();
    FetchAccessPoint();
    world->timer().SetIntervalTime(3.0 * Hour);
    world->timer().SaveSuspendDate();
    world->player.SetPaused(true);
    world->clock().Advance(3600.0);
    world->player.SetPaused(false);
    world->timer().OnResumeFromSuspend();
    EXPECT_NEAR(world->timer().intervalTime(), 2.0 * Hour, 1000.0);
    EXPECT_FALSE(world->timer().hasNetworkDate());
    ASSERT_TRUE(world->RunUntil([&] { return world->timer().hasNetworkDate(); }));
    EXPECT_EQ(TimeRequests(), 2u);
}

TEST_F(TimerServerTest, TwelveHourWaitFromTheChapterStartIsGoneThirteenHoursLater) {
    Register();
    FetchAccessPoint();
    ASSERT_TRUE(world->Run(world->timer().CoStartIntervalTime()));
    const base::Ticks start = world->timer().intervalTimeStartDate();
    EXPECT_LT(std::llabs(start - base::LocalNowTicks()), Slack);
    world->timer().SaveDateOfStartIntervalTime();
    EXPECT_EQ(world->StoredTime().intervalTime, 12 * Hour);
    EXPECT_EQ(world->StoredTime().lastAccessDate, start);

    // Thirteen hours pass for the device and for the server.
    Admin("clock-offset", "+13h");
    world->clock().Advance(13 * 3600.0);
    world->timer().SetTime();
    world->timer().SaveTimeData(-1);
    EXPECT_EQ(world->timer().intervalTime(), 0.0);
    EXPECT_EQ(world->StoredTime().intervalTime, 0);
    const base::Ticks stored = world->StoredTime().lastAccessDate;
    EXPECT_GE(stored, start + 13 * HourTicks);
    EXPECT_LT(stored, start + 13 * HourTicks + Slack);

    // The refreshed server time agrees with the running clock.
    ASSERT_TRUE(world->RunUntil(
        [&] { return TimeRequests() == 3u && !world->timer().isNetworkDateRefreshing(); }));
    EXPECT_LT(std::llabs(world->timer().GetDateTimeNow() - (start + 13 * HourTicks)), Slack);
}

TEST_F(TimerServerTest, ElapsedServerTimeSincThePostedStartDate) {
    Register();
    FetchAccessPoint();
    bool posted = false;
    ASSERT_TRUE(world->Run(world->timer().CoPostLastUpDateOfServerDate(
        [&](bool success, int error) { posted = success && error == 0; })));
    ASSERT_TRUE(posted);
    const base::Ticks postedTick = world->timer().intervalTimePostTick().lastPostDateTicks;
    EXPECT_LT(std::llabs(postedTick - base::LocalNowTicks()), Slack);

    Admin("clock-offset", "+13h");
    const std::int64_t elapsed = ServerElapsed();
    EXPECT_GE(elapsed, 13 * Hour);
    EXPECT_LT(elapsed, 13 * Hour + Slack / base::TicksPerMillisecond);

    // A new run holds no start date yet and reads the posted one from the server.
    StartRun();
    FetchAccessPoint();
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, -1);
    const std::int64_t again = ServerElapsed();
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, postedTick);
    EXPECT_GE(again, elapsed);
    EXPECT_LT(again, 13 * Hour + Slack / base::TicksPerMillisecond);
}

TEST_F(TimerServerTest, ElapsedServerTimeSaturatesAtThirtyTwoBits) {
    Register();
    FetchAccessPoint();
    const base::Ticks now = ServerNow();
    PostStartDate(now - 24 * DayTicks);
    const std::int64_t withinRange = ServerElapsed();
    EXPECT_GE(withinRange, 24 * 24 * Hour);
    EXPECT_LT(withinRange, std::numeric_limits<std::int32_t>::max());

    PostStartDate(now - 25 * DayTicks);
    EXPECT_EQ(ServerElapsed(), std::numeric_limits<std::int32_t>::max());
    PostStartDate(now + 25 * DayTicks);
    EXPECT_EQ(ServerElapsed(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(TimerServerTest, FailedReadOfTheStartDateIsAskedAgainNextTime) {
    Register();
    FetchAccessPoint();
    // A new player has posted no start date yet.
    EXPECT_EQ(ServerElapsed(), -1);
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, -1);

    // Posted by another way than the timer, which still holds none.
    const base::Ticks tick = ServerNow() - HourTicks;
    CorePostAPI* post = world->api().corePost();
    TimerManager::CreatePostParam(tick, post->requestData);
    bool stored = false;
    post->onPostSuccess = [&](const auto&) { stored = true; };
    ASSERT_TRUE(world->Run(post->Request(), [&] { return stored; }));

    const std::int64_t elapsed = ServerElapsed();
    EXPECT_GE(elapsed, Hour);
    EXPECT_LT(elapsed, Hour + Slack / base::TicksPerMillisecond);
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, tick);
}

TEST_F(TimerServerTest, ServerTimeRefusedDuringMaintenanceReportsFailure) {
    Register();
    FetchAccessPoint();
    const base::Ticks held = world->timer().GetDateTimeNow();
    Admin("maintenance", "on");
    bool success = true;
    int error = 0;
    base::Ticks returned = 0;
    ASSERT_TRUE(
        world->Run(world->timer().CoForceGetNetworkDate([&](base::Ticks date) { returned = date; },
                                                        [&](bool ok, int code) {
                                                            success = ok;
                                                            error = code;
                                                        })));
    EXPECT_FALSE(success);
    EXPECT_NE(error, 0);
    // The previous server time is handed back and still anchors the clock.
    EXPECT_LT(std::llabs(returned - held), Slack);
    EXPECT_TRUE(world->timer().hasNetworkDate());
    EXPECT_EQ(ServerElapsed(), -1);

    bool posted = true;
    ASSERT_TRUE(world->Run(world->timer().CoPostLastUpDateOfServerDate(
        [&](bool ok, int code) { posted = ok || code == 0; })));
    EXPECT_FALSE(posted);

    // A chapter started now is dated by the running clock, not by a stale answer.
    world->clock().Advance(600.0);
    ASSERT_TRUE(world->Run(world->timer().CoStartIntervalTime()));
    EXPECT_LT(
        std::llabs(world->timer().intervalTimeStartDate() - (held + 600 * base::TicksPerSecond)),
        Slack);
}

TEST_F(TimerServerTest, BusyIndicatorStaysAtLeastItsTimeUnlessHidden) {
    Register();
    FetchAccessPoint();
    Indicator& indicator = *Indicator::instance();
    ASSERT_TRUE(world->RunUntil([&] { return !indicator.isDisplayed(); }));

    // Longer than any answer takes here, so the answer comes while it must still show.
    world->timer().m_dispIndicatorTime = 30.0f;
    const auto id = world->timer().StartRoutine(world->timer().CoForceGetNetworkDate({}, {}));
    EXPECT_TRUE(indicator.isDisplayed());
    ASSERT_TRUE(world->RunUntil([&] { return !world->timer().isRoutineRunning(id); }));
    EXPECT_TRUE(indicator.isDisplayed());
    world->player.RunFor(30.1);
    EXPECT_FALSE(indicator.isDisplayed());

    world->timer().SetHideIndicator(true);
    const auto hidden = world->timer().StartRoutine(world->timer().CoForceGetNetworkDate({}, {}));
    EXPECT_FALSE(indicator.isDisplayed());
    ASSERT_TRUE(world->RunUntil([&] { return !world->timer().isRoutineRunning(hidden); }));
    EXPECT_FALSE(indicator.isDisplayed());
}

TEST_F(TimerServerTest, ChapterEndBringsTheServersIntervalElementsIntoLine) {
    Register();
    FetchAccessPoint();
    bool added = false;
    ASSERT_TRUE(world->Run(
        world->elements().RequestApi_ElementAdd(UserDataManager::ElementKeyTimeDataCarryOverTime,
                                                7200000, [&](const auto&) { added = true; }, {})));
    ASSERT_TRUE(added);
    world->time().carryOverTime = 7200000;

    ASSERT_TRUE(world->Run(world->timer().CoStartIntervalTime()));
    world->timer().SaveDateOfStartIntervalTime();
    ASSERT_EQ(world->time().intervalTime, 36000000);
    const auto changes = world->timer().CreateAddElementOnResetIntervalTime();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0],
              (wire::DbElement{UserDataManager::ElementKeyTimeDataCarryOverTime, -7200000}));
    EXPECT_EQ(changes[1],
              (wire::DbElement{UserDataManager::ElementKeyTimeDataIntervalTime, 36000000}));

    bool sent = false;
    ASSERT_TRUE(world->Run(
        world->elements().AddElementList(changes, [&](const auto&) { sent = true; }, {})));
    ASSERT_TRUE(sent);
    bool listed = false;
    ASSERT_TRUE(world->Run(
        world->elements().RequestApi_ElementGetList([&](const auto&) { listed = true; }, {})));
    ASSERT_TRUE(listed);
    EXPECT_EQ(world->elements().GetElementCount(UserDataManager::ElementKeyTimeDataCarryOverTime),
              0);
    EXPECT_EQ(world->elements().GetElementCount(UserDataManager::ElementKeyTimeDataIntervalTime),
              36000000);
    // Sent again with the totals in line, only the interval change (of 0) remains.
    const auto again = world->timer().CreateAddElementOnResetIntervalTime();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], (wire::DbElement{UserDataManager::ElementKeyTimeDataIntervalTime, 0}));
}

}  // namespace
}  // namespace game
