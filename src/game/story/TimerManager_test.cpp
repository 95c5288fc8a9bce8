// The interval timer on the device's clock (no server in use): the stored wait, chapter ends,
// time items, pauses and the notification of the wait's end.
#include "game/story/TimerManager.h"

#include <gtest/gtest.h>

#include "game/define/AppDefine.h"
#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using testing::TimerFolder;
using testing::TimerWorld;

// Milliseconds, the unit of waits, as an int because the record and SaveTimeData take ints; the
// longest wait here, 12 hours, is 43,200,000 and fits.
constexpr int Hour = 60 * 60 * 1000;
// The same hour in ticks, for sums with dates only; waits use Hour.
constexpr base::Ticks HourTicks = 3600 * base::TicksPerSecond;

class TimerManagerTest : public ::testing::Test {
protected:
    TimerFolder folder{"timer"};
    TimerWorld world{folder.path()};
};

TEST_F(TimerManagerTest, WaitStoredAtTheChapterStartIsGoneThirteenHoursLater) {
    ASSERT_TRUE(world.Run(world.timer().CoStartIntervalTime()));
    const base::Ticks start = world.timer().intervalTimeStartDate();
    // With no server time held, the timer's now is the device's local time.
    EXPECT_EQ(start, world.clock().wallLocalTicks());

    // Lets now move away from the chapter's start, so the checks below can tell which of the two
    // dates was stored.
    world.clock().Advance(2 * 3600.0);  // reading the chapter
    world.timer().SaveDateOfStartIntervalTime();
    EXPECT_EQ(world.StoredTime().intervalTime, AppDefine::DefaultIntervalTime);
    EXPECT_EQ(world.StoredTime().lastAccessDate, start);

    // Two hours of reading count towards the wait.
    world.timer().SetTime();
    EXPECT_NEAR(world.timer().intervalTime(), 10.0 * Hour, 1.0);

    // With the two hours of reading this makes 13 hours since the stored date, one more than the
    // wait, so SetTime must stop at 0.
    world.clock().Advance(11 * 3600.0);
    world.timer().SetTime();
    // The negative carry-over leaves the stored one alone; the wait is written again, now dated at
    // this moment rather than at the start.
    world.timer().SaveTimeData(-1);
    EXPECT_EQ(world.timer().intervalTime(), 0.0);
    EXPECT_EQ(world.StoredTime().intervalTime, 0);
    EXPECT_EQ(world.StoredTime().lastAccessDate, start + 13 * HourTicks);
    EXPECT_TRUE(world.log.Contains("lastAccessDate : 2026-03-01 09:00:00"));
}

TEST_F(TimerManagerTest, TheWaitCountsDownWithFramesAndNeverBelowZero) {
    world.time().intervalTime = 1000;
    world.time().remainTime = 500;
    // Dated now, so SetTime takes nothing off and the frames below are the only thing that
    // shortens the two countdowns.
    world.time().lastAccessDate = world.clock().wallLocalTicks();
    world.timer().SetTime();
    // 30 frames of 1/60 s are 500 ms: the wait goes from 1000 to about 500, within a tolerance
    // because 1/60 has no exact float, while the second countdown uses up its 500 and ends at
    // exactly 0.
    world.player.RunFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(world.timer().intervalTime(), 500.0, 1.0);
    EXPECT_EQ(world.timer().remainTime(), 0.0);
    // Another 1000 ms against the 500 left would give -500 without the floor.
    world.player.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(world.timer().intervalTime(), 0.0);
}

TEST_F(TimerManagerTest, ADeviceClockSetBackDoesNotLengthenTheWait) {
    world.timer().SaveTimeData(3 * Hour, 0, world.clock().wallLocalTicks(), -1);
    // The stored date now lies five hours ahead of the clock. Elapsed time below zero counts as 0;
    // subtracting it as it is would turn the wait of 3 hours into 8.
    world.clock().ShiftWall(-5 * 3600.0);
    world.timer().SetTime();
    EXPECT_EQ(world.timer().intervalTime(), 3.0 * Hour);
}

TEST_F(TimerManagerTest, SetTimeWithoutADateTakesTheStoredWaitAsItIs) {
    // The third value is the date, and 0 means none. Counting elapsed time from the minimum date
    // would wipe out the wait.
    world.time() = {2 * Hour, 0, 0, 0};
    world.timer().SetTime();
    EXPECT_EQ(world.timer().intervalTime(), 2.0 * Hour);
    EXPECT_FALSE(world.log.Contains("lastAccessDate"));
}

TEST_F(TimerManagerTest, TimeItemBeyondTheWaitCarriesOverIntoTheNextWait) {
    world.timer().SaveTimeData(Hour, 0, world.clock().wallLocalTicks(), 0);
    world.timer().SetTime();
    // One hour of wait less a three-hour item leaves -2 hours: the wait becomes 0 and the
    // 7,200,000 ms beyond it become the carry-over, which the next line passes on to be saved.
    world.timer().AddIntervalTime(3 * Hour);
    world.timer().SaveTimeData(world.time().carryOverTime);
    EXPECT_EQ(world.timer().intervalTime(), 0.0);
    EXPECT_EQ(world.StoredTime().intervalTime, 0);
    EXPECT_EQ(world.StoredTime().carryOverTime, 7200000);

    // The next chapter's wait is 43,200,000 less the carried 7,200,000, so 36,000,000, and the
    // carry-over is then spent.
    ASSERT_TRUE(world.Run(world.timer().CoStartIntervalTime()));
    world.timer().SaveDateOfStartIntervalTime();
    EXPECT_EQ(world.StoredTime().intervalTime, 36000000);
    EXPECT_EQ(world.StoredTime().carryOverTime, 0);
}

TEST_F(TimerManagerTest, TimeItemShorterThanTheWaitLeavesTheCarryOver) {
    // A small odd value that no item here could produce, so it shows whether the carry-over was
    // touched; the -1 in the save below keeps it as well.
    world.time().carryOverTime = 5;
    world.timer().SaveTimeData(3 * Hour, 0, world.clock().wallLocalTicks(), -1);
    world.timer().SetTime();
    world.timer().AddIntervalTime(Hour);
    EXPECT_EQ(world.timer().intervalTime(), 2.0 * Hour);
    EXPECT_EQ(world.time().carryOverTime, 5);
}

// One row of the table of chapter ends. The name becomes the test's suffix, so it must be unique
// and made of letters and digits.
struct ChapterEndCase {
    const char* name;
    int progress;
    bool afterEpilogue;
    int carryOver;
    // Nothing: the record stays as it was.
    std::optional<int> storedWait;
};

class ChapterEndTest : public TimerManagerTest,
                       public ::testing::WithParamInterface<ChapterEndCase> {};

TEST_P(ChapterEndTest, StoresTheNextWaitFromTheChapterStart) {
    const ChapterEndCase& c = GetParam();
    // 1234 and 42 match no wait or date that a chapter end would write, so a record left alone can
    // be told from a rewritten one.
    const UserSaveData::TimeData before{1234, 0, 42, c.carryOver};
    world.time() = before;
    // Saved first, so that the row which writes nothing still has a known record to read back.
    ASSERT_TRUE(world.store().Save(SaveDataType::Time));
    world.store().storyData().progress = c.progress;
    world.store().SetIsAfterEpilogue(c.afterEpilogue);
    ASSERT_TRUE(world.Run(world.timer().CoStartIntervalTime()));
    // Ten minutes pass between start and end, so the stored date can equal the start only if it
    // was taken from there and not from the clock.
    world.clock().Advance(600.0);

    world.timer().SaveDateOfStartIntervalTime();
    const UserSaveData::TimeData stored = world.StoredTime();
    if (!c.storedWait) {
        EXPECT_EQ(stored, before);
        return;
    }
    EXPECT_EQ(stored.intervalTime, *c.storedWait);
    EXPECT_EQ(stored.lastAccessDate, world.timer().intervalTimeStartDate());
    // The carry-over is cleared in each row that writes, also where it was not used up: of
    // 50,000,000 against a wait of 43,200,000, the remaining 6,800,000 are dropped.
    EXPECT_EQ(stored.carryOverTime, 0);
}

// With progress 12 the wait is 43,200,000 less the carry-over, not below 0: 7,200,000 leaves
// 36,000,000 and 50,000,000 leaves 0. Progress 37 stores 0 with or without a carry-over. Progress
// 36 after the epilogue leaves the whole record as it was, its carry-over of 3 included.
INSTANTIATE_TEST_SUITE_P(
    Progress, ChapterEndTest,
    ::testing::Values(ChapterEndCase{"Chapter", 12, false, 0, 43200000},
                      ChapterEndCase{"ChapterWithCarryOver", 12, false, 7200000, 36000000},
                      ChapterEndCase{"CarryOverBeyondTheWait", 12, false, 50000000, 0},
                      ChapterEndCase{"Epilogue", 37, false, 0, 0},
                      ChapterEndCase{"EpilogueWithCarryOver", 37, false, 7200000, 0},
                      ChapterEndCase{"AfterStory", 37, true, 0, 0},
                      ChapterEndCase{"AfterStoryOfAnEnding", 36, true, 3, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerManagerTest, StartRemainTimeStoresADayBesideTheWait) {
    world.timer().StartRemainTime();
    EXPECT_EQ(world.StoredTime().remainTime, AppDefine::DefaultRemainTime);
    world.clock().Advance(3600.0);
    // The second countdown is reduced by the time since the record's date just as the wait is, so
    // one hour comes off the day.
    world.timer().SetTime();
    EXPECT_NEAR(world.timer().remainTime(), AppDefine::DefaultRemainTime - 1.0 * Hour, 1.0);
}

TEST_F(TimerManagerTest, PauseOnTheMyPageIsSubtractedOnce) {
    world.timer().SetIntervalTime(3.0 * Hour);
    // Has to come before the clock moves: the paused time is measured from this date, since no
    // frames run during the pause to count it down.
    world.timer().SaveSuspendDate();
    world.player.SetPaused(true);
    world.clock().Advance(3600.0);
    world.player.SetPaused(false);
    world.timer().OnResumeFromSuspend();
    EXPECT_NEAR(world.timer().intervalTime(), 2.0 * Hour, 1.0);
    // Taking the pause off uses up the suspend date. If it were kept, this call would subtract the
    // hour again and leave one hour.
    world.timer().AddTimeSuspend();
    EXPECT_NEAR(world.timer().intervalTime(), 2.0 * Hour, 1.0);
}

TEST_F(TimerManagerTest, PauseWhileAWebViewHoldsTheResumeIsAppliedWhenItIsReleased) {
    world.timer().SetIntervalTime(3.0 * Hour);
    world.timer().SetIsConnectResume(false);  // the web view opens
    world.timer().SaveSuspendDate();
    world.player.SetPaused(true);
    world.clock().Advance(3600.0);
    world.player.SetPaused(false);
    world.timer().OnResumeFromSuspend();
    // The resume only marks the pause as due and leaves the wait alone; the suspend date must
    // survive until the release.
    EXPECT_TRUE(world.timer().isConnectWait());
    EXPECT_EQ(world.timer().intervalTime(), 3.0 * Hour);

    world.clock().Advance(600.0);
    world.timer().ReleaseConnectResume();  // the web view closes
    EXPECT_TRUE(world.timer().isConnectResume());
    EXPECT_FALSE(world.timer().isConnectWait());
    // The time is taken from the suspend date up to the release, not up to the resume: 60 minutes
    // of pause and 10 more with the web view open. Of 180 minutes, 110 remain.
    EXPECT_NEAR(world.timer().intervalTime(), 3.0 * Hour - 70 * 60 * 1000, 1.0);

    // With nothing due any more, neither a second release nor a direct call may subtract the 70
    // minutes again.
    world.timer().ReleaseConnectResume();
    world.timer().AddTimeSuspend();
    EXPECT_NEAR(world.timer().intervalTime(), 3.0 * Hour - 70 * 60 * 1000, 1.0);
}

TEST_F(TimerManagerTest, StartsWithNotificationsCancelledAndTheResumeFree) {
    EXPECT_GE(world.notifications.cancelCount(), 1);
    EXPECT_TRUE(world.notifications.channel().has_value());
    // Were this clear at the start, the first return from a pause would only be marked as due and
    // would wait for a ReleaseConnectResume.
    EXPECT_TRUE(world.timer().isConnectResume());
    EXPECT_FALSE(world.timer().isConnectWait());
}

struct PauseNotificationCase {
    const char* name;
    bool notice;
    double intervalMilliseconds;
    // Nothing: no notification.
    std::optional<std::int64_t> delayMilliseconds;
};

// Holds only the folder: whether notifications are on differs by row and is fixed when the world
// is built, so the test body builds it.
class PauseNotificationTest : public ::testing::TestWithParam<PauseNotificationCase> {
protected:
    TimerFolder folder{"timer-notice"};
};

TEST_P(PauseNotificationTest, SchedulesTheWaitsEndAndResumeCancelsIt) {
    const PauseNotificationCase& c = GetParam();
    TimerWorld world(folder.path(), {.network = false, .notice = c.notice});
    world.timer().SetIntervalTime(c.intervalMilliseconds);
    // The start has already cancelled notifications, so the resume is measured as a difference and
    // not as a total.
    const int cancelsBefore = world.notifications.cancelCount();

    world.player.SetPaused(true);
    if (!c.delayMilliseconds) {
        EXPECT_TRUE(world.notifications.history().empty());
    } else {
        ASSERT_EQ(world.notifications.history().size(), 1u);
        const auto& scheduled = world.notifications.history()[0];
        EXPECT_EQ(scheduled.delayMs, *c.delayMilliseconds);
        EXPECT_EQ(scheduled.title, "トビルネ");
        EXPECT_EQ(scheduled.text, "次のお話が読めるようになりました。会いに来てね。");
        EXPECT_TRUE(world.log.Contains("Local push after [" +
                                       std::to_string(*c.delayMilliseconds / 1000) + "] seconds."));
    }

    world.player.SetPaused(false);
    // The resume cancels once whether or not the pause scheduled anything, so this holds for the
    // rows without a notification too.
    EXPECT_EQ(world.notifications.cancelCount(), cancelsBefore + 1);
    EXPECT_TRUE(world.notifications.scheduled().empty());
}

// The delay is the wait cut to whole seconds but at least one: 90,999 ms gives 90,000, and 400 ms
// would give 0 and is raised to 1000. A wait of 0 schedules nothing, as does a player who has
// notifications off.
INSTANTIATE_TEST_SUITE_P(
    Waits, PauseNotificationTest,
    ::testing::Values(PauseNotificationCase{"NinetySeconds", true, 90000.0, 90000},
                      PauseNotificationCase{"FractionOfASecond", true, 90999.0, 90000},
                      PauseNotificationCase{"UnderOneSecond", true, 400.0, 1000},
                      PauseNotificationCase{"NotificationsOff", false, 90000.0, std::nullopt},
                      PauseNotificationCase{"NoWait", true, 0.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerManagerTest, RestoredStartDateDatesTheStoredWait) {
    // 77 and 9 are markers: the restored start date must replace the first, while the carry-over
    // of 9 and the wait stay.
    world.time() = {5 * Hour, 0, 77, 9};
    const wire::DbCore other{"user", "coredatas1", "{}"};
    EXPECT_FALSE(world.timer().TrySetIntervalTimeLastPostDate(other));

    const base::Ticks posted = testing::TimerTestStart - HourTicks;
    // As the server sends a value: the JSON text as a JSON string literal.
    const wire::DbCore record{"user", "IntervalTimePostTick",
                              "\"{\\\"lastPostDateTicks\\\":" + std::to_string(posted) + "}\""};
    EXPECT_TRUE(world.timer().TrySetIntervalTimeLastPostDate(record));
    EXPECT_EQ(world.timer().intervalTimePostTick().lastPostDateTicks, posted);
    // Read back from the store, so the new date was saved and not only held in memory.
    EXPECT_EQ(world.StoredTime(), (UserSaveData::TimeData{5 * Hour, 0, posted, 9}));
    // The wait now counts from the posted date, an hour before the test's start: 5 hours become 4.
    world.timer().SetTime();
    EXPECT_NEAR(world.timer().intervalTime(), 4.0 * Hour, 1.0);
}

TEST_F(TimerManagerTest, UnreadableRestoredStartDateChangesNothing) {
    const UserSaveData::TimeData before{5 * Hour, 0, 77, 9};
    world.time() = before;
    for (const char* value :
         {"not json", "\"{\\\"other\\\":1}\"", "\"{\\\"lastPostDateTicks\\\":-1}\""}) {
        // True says only that the record was the start date's, not that its value could be used,
        // so the caller does not try it as anything else.
        EXPECT_TRUE(
            world.timer().TrySetIntervalTimeLastPostDate({"user", "IntervalTimePostTick", value}))
            << value;
        // -1 stands for no date, both as the timer's own state and when the record itself holds
        // it, as the third value does.
        EXPECT_EQ(world.timer().intervalTimePostTick().lastPostDateTicks, -1) << value;
        EXPECT_EQ(world.time(), before) << value;
    }
    EXPECT_TRUE(world.log.Contains("IntervalTimePostTick", base::Log::Level::Error));
}

TEST(TimerManagerParsingTest, FindsTheFirstStartDateRecord) {
    CoreGetAPI::Response response;
    EXPECT_FALSE(TimerManager::ParsingServerDate(response).has_value());
    response.cores = {{"u", "coredatas1", "{}"},
                      {"u", "IntervalTimePostTick", "\"{\\\"lastPostDateTicks\\\":123}\""},
                      {"u", "IntervalTimePostTick", "{\\\"lastPostDateTicks\\\":456}"}};
    // Records with another key are passed over and the first match decides, so 456 is not reached
    // yet.
    EXPECT_EQ(TimerManager::ParsingServerDate(response), 123);
    response.cores.erase(response.cores.begin() + 1);
    // This value has escaped quotes but lacks the quotes around the whole text, and it is read all
    // the same.
    EXPECT_EQ(TimerManager::ParsingServerDate(response), 456);
    response.cores.back().value = "{}";
    EXPECT_FALSE(TimerManager::ParsingServerDate(response).has_value());
}

TEST(TimerManagerParsingTest, PostParamHoldsOneStartDateRecord) {
    CorePostAPI::RequestData request;
    // A record left in the request must be replaced and not added to, or it would be posted along
    // with the start date.
    request.cores.push_back({"x", "y", "z"});
    TimerManager::CreatePostParam(639079524000000000, request);
    ASSERT_EQ(request.cores.size(), 1u);
    EXPECT_EQ(request.cores[0].secondKey, "IntervalTimePostTick");
    // Posted as plain JSON text.
    auto json = base::ParseJson(request.cores[0].value);
    ASSERT_TRUE(json.ok());
    // Ticks of this size lie beyond 2^53, where a double no longer holds every integer, so the
    // date has to stay an integer in the JSON.
    EXPECT_EQ(*json, (base::Json{{"lastPostDateTicks", 639079524000000000}}));
}

}  // namespace
}  // namespace game
