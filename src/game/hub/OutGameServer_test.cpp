// The hub against the real server on loopback, on the virtual clock: the first-visit tutorial
// and its gift, the story button's two wait gates, the story reset and the server's failures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Button.h"
#include "game/External/TextTableManager.h"
#include "game/testing/HubTesting.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/TutorialController.h"

namespace game {
namespace {

using testing::HourTicks;
using testing::HubWorld;
using testing::LocalServer;
using CharaId = AppDefine::CharaId;
using PageType = OutGameUITransitionController::PageType;

// One hour in milliseconds, the unit of the waits. Dates are in ticks and use HourTicks instead,
// so the two must not be mixed.
constexpr int Hour = 3600 * 1000;
// Twenty seconds in ticks: the room given when a recorded date is compared with a server time that
// is read a little later.
constexpr base::Ticks Slack = 20 * base::TicksPerSecond;
constexpr const char* StoryButton = "OutGame/Canvas/Pages/MyPage/Status/StoryStart";

std::string Japanese(const std::string& key) {
    return External::TextTableManager::instance()->GetText(key).value_or("<no " + key + ">");
}

class HubServerTest : public ::testing::Test {
protected:
    // The server also serves the built content bundles, as the hub reads its pictures there.
    HubServerTest()
        : server(folder.path() / "server",
                 {"--content", std::string(TOBIRUNE_BINARY_DIR) + "/content"}) {
        // A fatal ASSERT cannot be used in a constructor, so a server that did not start is
        // reported here and the test runs on.
        EXPECT_TRUE(server.ok());
        Launch();
    }

    // A run of the game up to the boot's end: the player joined and the save data restored.
    void Launch() {
        // Ends the old run before the new one is built on the same client folder; the assignment
        // alone would overlap them. The server keeps running, so its data carries over, while the
        // new world starts with a log of its own.
        world.reset();
        world = std::make_unique<HubWorld>(folder.path() / "client", &server);
        world->Join();
    }

    // A player on Diruvo's route past the first-visit tutorial.
    void PrepareReader() {
        // Changes the store only, so it has to be called before OpenHub.
        world->store().storyData().charaId = CharaId::Diruvo;
        world->store().storyData().progress = 4;
        world->store().unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
    }

    // The wait of a chapter that ended: `wait` ms stored locally at `start`, the same wait as
    // the server's interval element and `start` posted as the start date.
    void EndChapter(base::Ticks start, int wait) {
        // Writes three records: the local wait, the start date on the server and the server's
        // interval element. A test can then overwrite the local one to make the two sides
        // disagree. A post that fails leaves `posted` false, so the assertion reports it; it
        // returns from this helper only, not from the test.
        world->timer().SaveTimeData(wait, 0, start, 0);
        bool posted = false;
        TimerManager::ResultCallback onPosted = [&](bool ok, int) { posted = ok; };
        ASSERT_TRUE(world->Run(world->timer().CoPostLastUpDate(start, onPosted),
                               [&] { return posted; }));
        world->AddElements({world->timer().CreateAddElementOfServerIntervalTime(wait)});
    }

    // Asks the server for its time and runs the world until the answer is in. Zero means that no
    // answer has come, and it is also what a failed request returns.
    base::Ticks ServerNow() {
        base::Ticks now = 0;
        world->api().timeGet()->onPostSuccess = [&](base::Ticks time) { now = time; };
        EXPECT_TRUE(world->Run(world->api().timeGet()->Request(), [&] { return now != 0; }));
        return now;
    }

    // Runs the admin tool on the database of the running server, so a test can change the server's
    // clock or its maintenance state in the middle of a run.
    void Admin(const std::string& command, const std::string& value) {
        ASSERT_EQ(LocalServer::RunTool({"admin", "--db", server.databaseUrl(), command, value}), 0);
    }

    // Counts calls in the log of the current run. The tests compare a count from before a step
    // with one from after it.
    size_t Calls(const std::string& endpoint) {
        return world->log.Count("Call WebAPI : " + server.origin() + endpoint);
    }

    TutorialController& tutorial() {
        return *world->Find("OutGame/Canvas")->GetComponent<TutorialController>();
    }
    DialogOkCancel& question() {
        return *Dialog::instance()->GetDialog<DialogOkCancel>(Dialog::Type::OkCancel);
    }
    DialogOk& notice() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }

    // Presses the story button and runs until the hub has answered.
    void PressStory() {
        // Three answers are possible: a question while a wait runs, a notice on a failure, or the
        // story scene. The helper accepts any of them and leaves it to the test to check which one
        // came.
        const base::Status clicked = world->Click(StoryButton);
        ASSERT_TRUE(clicked.ok()) << clicked.error().message;
        ASSERT_TRUE(world->RunUntil([&] {
            return question().isOpen() || notice().isOpen() || world->IsLoaded("InGame");
        }));
    }

    // An item that is not in the list counts as 0, so callers need no separate check.
    int ItemCount(int itemId) {
        for (const auto& entry : world->store().itemData().list) {
            if (entry.itemId == itemId) return entry.num;
        }
        return 0;
    }

    // The order is needed for the teardown: the world goes first, then the server it talks to,
    // then the folder both write to.
    testing::TimerFolder folder{"hub-server"};
    LocalServer server;
    std::unique_ptr<HubWorld> world;
};

TEST_F(HubServerTest, FirstVisitTutorialAndGiftComeOnceAlsoAfterARelaunchClosedWithTheMouse) {
    world->store().storyData().charaId = CharaId::Zaz;
    // A count left from before: the server's total replaces it.
    world->store().itemData().list = {{1, 5}};
    // The tutorial flag is left unset here, unlike in PrepareReader, and that is what lets the
    // first-visit tutorial open.
    world->OpenHub();
    ASSERT_TRUE(world->RunUntil([&] { return tutorial().isOpen(); }));
    // Too early: the picture stays for its delay.
    world->MouseClick("OutGame/Canvas/Tutorial");
    world->Wait(0.5);
    EXPECT_TRUE(tutorial().isOpen());
    // Together with the half second before, this takes the picture past its delay, so the second
    // click closes it.
    world->Wait(3.0);
    world->MouseClick("OutGame/Canvas/Tutorial");
    // Closing the picture and posting the gift are separate steps, so both are awaited before the
    // items are counted.
    ASSERT_TRUE(world->RunUntil([&] {
        return !tutorial().isOpen() && world->log.Count("CorePostAPI : Success") > 0;
    }));
    // The local 5 is replaced by the server's total of 1; adding the gift to it would have given
    // 6.
    EXPECT_EQ(ItemCount(1), 1);
    EXPECT_EQ(ItemCount(2), 1);
    EXPECT_EQ(ItemCount(3), 2);
    EXPECT_EQ(world->elements().GetElementCount(2001), 1);
    EXPECT_NE(world->store().unlockData().tutorial & 1, 0);
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());

    Launch();
    EXPECT_EQ(ItemCount(1), 1);
    world->OpenHub();
    world->Wait(1.0);
    EXPECT_FALSE(tutorial().isOpen());
    // Still 1 after the relaunch: a gift given again would have raised the count on the server.
    EXPECT_EQ(world->elements().GetElementCount(2001), 1);
    EXPECT_EQ(world->log.Count("[BuyItem]Success"), 0u);
}

struct WaitCase {
    const char* name;
    bool ownsTimeItem;
    const char* titleKey;
    PageType page;
};

class HubWaitTest : public HubServerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(HubWaitTest, AWaitNotOverLeadsToTheItemOrShopPageAndPostsNothing) {
    const WaitCase c = GetParam();
    PrepareReader();
    // Item 3 is the one that shortens a wait. Owning it decides whether the dialog offers the item
    // page or the shop.
    if (c.ownsTimeItem) world->store().itemData().list = {{3, 1}};
    world->timer().SaveTimeData(5 * Hour, 0, world->timer().GetDateTimeNow(), 0);
    world->OpenHub();
    // Taken after the hub has opened, so the calls made while opening do not count. The local wait
    // alone must stop the press, without asking the server.
    const size_t cores = Calls("/core"), times = Calls("/time");
    PressStory();
    ASSERT_TRUE(question().isOpen());
    EXPECT_EQ(question().m_title->text(), Japanese(c.titleKey));
    EXPECT_EQ(Calls("/core"), cores);
    EXPECT_EQ(Calls("/time"), times);
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] {
        return world->transition().dispPage() == c.page && !world->transition().isAnimating();
    }));
    EXPECT_FALSE(world->IsLoaded("InGame"));
}

INSTANTIATE_TEST_SUITE_P(
    Items, HubWaitTest,
    ::testing::Values(WaitCase{"WithATimeItem", true, "Common-GotoItemPageTitle", PageType::Item},
                      WaitCase{"WithoutOne", false, "Common-GotoShopPageTitle", PageType::Shop}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubServerTest, TheChapterOpensAfterTheTimeAwayAndNotAfterTheDeviceClockMoved) {
    PrepareReader();
    // The start is the server's own time, so the wait of twelve hours has just begun on both
    // sides.
    EndChapter(ServerNow(), 12 * Hour);
    // Only the device's clock moves: the wait is counted on the server's clock.
    world->clock().ShiftWall(13 * 3600.0);
    world->OpenHub();
    // The device clock moved by thirteen hours, more than the whole wait. Had it been used,
    // nothing would be left instead of nearly twelve hours.
    EXPECT_GT(world->timer().intervalTime(), 11.9 * Hour);
    PressStory();
    ASSERT_TRUE(question().isOpen());
    ASSERT_TRUE(world->events->SimulateClick(question().m_cancelButton->gameObject()).ok());
    // The dialog has to be closed before the absence, or the second press would find it still open
    // and take it for its answer.
    ASSERT_TRUE(world->RunUntil([&] { return !question().isOpen(); }));

    // Thirteen hours away, on the server's clock too.
    Admin("clock-offset", "+13h");
    world->Away(13 * 3600.0);
    // The timer needs a new date from the server after the return; until then the absence is not
    // counted on the server's clock.
    ASSERT_TRUE(world->RunUntil([&] { return world->timer().hasNetworkDate(); }));
    // The refresh's busy indicator stays up for its second.
    world->Wait(1.5);
    // Thirteen hours against a wait of twelve would give minus one; the wait stops at exactly
    // zero.
    EXPECT_EQ(world->timer().intervalTime(), 0.0);
    PressStory();
    ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("InGame") && !world->IsLoaded("OutGame"); }));
    // The chapter's start is recorded on the server's clock.
    EXPECT_LT(std::llabs(world->timer().intervalTimeStartDate() - ServerNow()), Slack);
}

TEST_F(HubServerTest, AServerWaitNotRunOutBecomesTheLocalWait) {
    PrepareReader();
    const base::Ticks now = ServerNow();
    EndChapter(now - 2 * HourTicks, 12 * Hour);
    // Clears the local wait that EndChapter stored, so the press passes the first gate and only
    // the server's record can stop it.
    world->timer().SaveTimeData(0, 0, now, 0);
    world->OpenHub();
    PressStory();
    ASSERT_TRUE(question().isOpen());
    EXPECT_FALSE(world->IsLoaded("InGame"));
    // Twelve hours, started two hours ago, leave ten. The tolerance is one minute, and the saved
    // data below must agree with the running timer.
    EXPECT_NEAR(world->timer().intervalTime(), 10.0 * Hour, 60'000.0);
    EXPECT_NEAR(world->store().timeData().intervalTime, 10.0 * Hour, 60'000.0);
}

TEST_F(HubServerTest, AStartDateAheadOfTheServerClockNeverLengthensTheWait) {
    PrepareReader();
    const base::Ticks now = ServerNow();
    // With a start twenty hours ahead, plain subtraction would give 12 + 20 = 32 hours. The result
    // must not exceed the twelve of the wait itself.
    EndChapter(now + 20 * HourTicks, 12 * Hour);
    world->timer().SaveTimeData(0, 0, now, 0);
    world->OpenHub();
    PressStory();
    ASSERT_TRUE(question().isOpen());
    EXPECT_LE(world->timer().intervalTime(), 12.0 * Hour);
    EXPECT_LE(world->store().timeData().intervalTime, 12 * Hour);
}

TEST_F(HubServerTest, MaintenanceDuringTheServerCheckShowsTheMaintenanceDialog) {
    PrepareReader();
    world->OpenHub();
    // Switched on only after the hub has opened, so the failure meets the check behind the story
    // button. No local wait is set, so the press gets that far.
    Admin("maintenance", "on");
    PressStory();
    ASSERT_TRUE(notice().isOpen());
    EXPECT_EQ(notice().m_title->text(), Japanese("Network-MaintenanceCaption"));
    EXPECT_FALSE(world->IsLoaded("InGame"));
    Admin("maintenance", "off");
}

TEST_F(HubServerTest, AStoryResetRecordsTheChapterStartLikeTheStoryButton) {
    PrepareReader();
    world->OpenHub();
    // No start date is recorded yet, so the one found at the end must come from the reset.
    EXPECT_EQ(world->timer().intervalTimeStartDate(), TimerManager::MinimumDate);
    world->hub().OpenConfilmDialogOfResetStory();
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen(); }));
    EXPECT_EQ(question().m_title->text(), Japanese("Common-ResetStoryTitle"));
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("InGame"); }));
    // PrepareReader set 4; the reset takes the story back to its beginning.
    EXPECT_EQ(world->store().storyData().progress, 0);
    EXPECT_LT(std::llabs(world->timer().intervalTimeStartDate() - ServerNow()), Slack);
}

}  // namespace
}  // namespace game
