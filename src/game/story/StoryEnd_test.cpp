// The end of a chapter, an after-story and the prologue against the real server on loopback:
// what reaches the server is read back from it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/inventory/ElementManager.h"
#include "game/net/CoreData.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/save/UserDataManager.h"
#include "game/story/InGameController.h"
#include "game/story/PrologueController.h"
#include "game/story/TimerManager.h"
#include "game/testing/LocalServer.h"
#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;
// The same ids the sync code uses, so the tests read the totals it writes.
constexpr int IntervalElement = UserDataManager::ElementKeyTimeDataIntervalTime;
constexpr int CarryElement = UserDataManager::ElementKeyTimeDataCarryOverTime;
constexpr int FavorabilityElement = UserDataManager::ElementKeyStoryDataFavorability;

// Each test sets up the local store and the server's totals, runs one controller's whole end, then
// compares the store with what the server answers.
class StoryEndTest : public ::testing::Test {
protected:
    // Configures the API with the server's address before the first request, then registers a
    // user, asks for the access point and waits for the server's date. Each step is run to its
    // answer before the next begins.
    StoryEndTest()
        : server(std::make_unique<testing::LocalServer>(folder.path() / "server")),
          world(folder.path() / "client", {.network = true, .notice = false}) {
        world.api().Configure(server->origin(), server->caFile());
        bool registered = false;
        world.api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
        EXPECT_TRUE(world.Run(world.api().userRegist()->Request(), [&] { return registered; }));
        bool answered = false;
        world.api().accessPointGet()->onPostSuccess = [&](const auto&) { answered = true; };
        EXPECT_TRUE(world.Run(world.api().accessPointGet()->Request(), [&] { return answered; }));
        // The tests compare start dates with the server's clock, so none begins before the timer
        // holds a network date.
        EXPECT_TRUE(world.RunUntil([&] { return world.timer().hasNetworkDate(); }));
        host = &world.player.sceneManager().GetSceneByName("System")->CreateRoot("Story");
    }

    // Adds the controller to the host, gives it one frame to start, then runs frames until its end
    // routine is over. A failed ASSERT leaves only this method, not the test that called it.
    template <typename Controller>
    void End() {
        auto& controller = host->AddComponent<Controller>();
        world.player.RunFrame(engine::Player::DefaultFrameSeconds);  // the controller starts
        controller.EndScenario();
        ASSERT_TRUE(world.RunUntil([&] { return !controller.isEndRunning(); }));
    }

    // The server's totals, asked afresh.
    int ServerCount(int element) {
        // Refreshes first, because GetElementCount reads the totals held by the client; without it
        // a test would see what the sync left there, not what the server has.
        bool done = false;
        auto onSuccess = [&](const auto&) { done = true; };
        EXPECT_TRUE(
            world.Run(world.elements().RefreshElementList(onSuccess, {}), [&] { return done; }));
        return world.elements().GetElementCount(element);
    }
    // Adds to the server's total and does not set it: 10 given to a total of 0 makes 10.
    void GiveServer(int element, int count) {
        bool done = false;
        auto onSuccess = [&](const auto&) { done = true; };
        EXPECT_TRUE(world.Run(world.elements().AddElement(element, count, onSuccess, {}),
                              [&] { return done; }));
    }
    // The server's copy of a save category.
    base::Json ServerRecord(const std::string& key) {
        // Asks for one category and picks it out of the answer by its key. If the key is not
        // there, the value stays null.
        CoreGetAPI* api = world.api().coreGet();
        api->secondKeyList = {key};
        base::Json value;
        bool done = false;
        api->onPostSuccess = [&](const CoreGetAPI::Response& response) {
            for (const auto& core : response.cores) {
                if (core.secondKey == key) {
                    // Parses without exceptions, so text that is not JSON gives a discarded value
                    // instead of ending the test with a throw.
                    value = base::Json::parse(CoreDataConverter::ConvertCoreValueToJSON(core.value),
                                              nullptr, false);
                }
            }
            done = true;
        };
        EXPECT_TRUE(world.Run(api->Request(), [&] { return done; }));
        return value;
    }
    // Asks the server itself for the date, so a start kept only on the client does not count. The
    // result stays 0 if no answer comes.
    base::Ticks ServerStartDate() {
        base::Ticks date = 0;
        bool done = false;
        auto keep = [&](base::Ticks last, bool) {
            date = last;
            done = true;
        };
        EXPECT_TRUE(world.Run(world.timer().CoGetLastPostServerDate(keep), [&] { return done; }));
        return date;
    }

    // Declared before the server and the world, which keep their files in it: members are built in
    // this order and destroyed in reverse, so the folder goes last.
    testing::TimerFolder folder{"story-end"};
    std::unique_ptr<testing::LocalServer> server;
    testing::TimerWorld world;
    // Borrowed from the System scene, which the world's player holds.
    engine::GameObject* host = nullptr;
};

TEST_F(StoryEndTest, AChapterEndPostsTheStoryAndTheStartAndBringsTheElementsInLine) {
    UserDataManager& store = world.store();
    // Differs from the local 600000 on purpose: a chapter has to bring the server's carry-over to
    // 0 whatever it was.
    GiveServer(CarryElement, 5000);
    GiveServer(FavorabilityElement, 10);
    store.storyData() = {CharaId::Zaz, 49, 36, "Zaz017_b", false, true};
    store.timeData().carryOverTime = 600000;
    // Entered straight from the download: no start was recorded for this play.
    ASSERT_FALSE(world.timer().isStartOfThisPlayRecorded());
    // Read before the end runs, as the lower bound for the posted start date.
    const base::Ticks before = world.timer().GetDateTimeNow();
    End<InGameController>();

    // The ending by favourability: 49 is the Beast ending.
    EXPECT_EQ(store.storyData().progress, 35);
    EXPECT_EQ(store.storyData().nextStoryLabel, "Zaz018");
    EXPECT_EQ(store.startStoryLabel(), "Zaz018");
    // The carry-over shortens the new wait by its whole amount and is used up by it, hence the 0
    // below.
    EXPECT_EQ(store.timeData().intervalTime, AppDefine::DefaultIntervalTime - 600000);
    EXPECT_EQ(store.timeData().carryOverTime, 0);

    const base::Json story = ServerRecord("Story");
    EXPECT_EQ(story.value("progress", 0), 35);
    EXPECT_EQ(story.value("nextStoryLabel", ""), "Zaz018");
    EXPECT_EQ(ServerRecord("Time").value("intervalTime", 0), store.timeData().intervalTime);
    EXPECT_TRUE(ServerRecord("Unlock").is_object());

    // The start date is now, on the server's clock, never a zero or stale date.
    const base::Ticks posted = ServerStartDate();
    // Leaves 20 seconds of room below the earlier reading.
    EXPECT_GE(posted, before - 20 * base::TicksPerSecond);
    EXPECT_EQ(posted, store.timeData().lastAccessDate);

    // Asked from the server after the end: carry-over went from 5000 to 0, and favourability from
    // 10 by 39 to the local 49.
    EXPECT_EQ(ServerCount(IntervalElement), store.timeData().intervalTime);
    EXPECT_EQ(ServerCount(CarryElement), 0);
    EXPECT_EQ(ServerCount(FavorabilityElement), 49);
}

// The local carry-over equals the server's, so the sync has no carry-over to add; the timer's own
// carry-over entry, if let through, would change the total.
TEST_F(StoryEndTest, AnAfterStoryLeavesTheChapterAndTheWaitAlone) {
    UserDataManager& store = world.store();
    GiveServer(CarryElement, 7200000);  // bought with a time item, as the local record says
    store.storyData() = {CharaId::Diruvo, 70, 36, "Diruvo019", true, true};
    store.SetStartStoryLabel("Diruvo020", false);
    store.SetIsAfterEpilogue(true);
    store.timeData() = {1234, 0, 42, 7200000};
    ASSERT_TRUE(world.Run(world.timer().CoStartIntervalTime()));
    // Read before the end, so a start date posted by the after-story would show up as a
    // difference.
    const base::Ticks startBefore = ServerStartDate();
    End<InGameController>();

    EXPECT_EQ(store.storyData().progress, 36);
    EXPECT_EQ(store.storyData().nextStoryLabel, "Diruvo019");
    EXPECT_EQ(store.startStoryLabel(), "Diruvo019");
    EXPECT_FALSE(store.IsAfterEpilogue());
    EXPECT_EQ(store.timeData().carryOverTime, 7200000);
    EXPECT_EQ(ServerStartDate(), startBefore);
    // Bought time survives: the server's carry-over is the local one, not zero.
    EXPECT_EQ(ServerCount(CarryElement), 7200000);
    // The interval still follows the local record, since only the carry-over entries are taken out
    // for an after-story.
    EXPECT_EQ(ServerCount(IntervalElement), 1234);
    EXPECT_EQ(ServerCount(FavorabilityElement), 70);
}

// Checks the mark in three places: the live record, the saved one and the server's copy.
TEST_F(StoryEndTest, ThePrologueEndMarksItSeenAndMirrorsTheStory) {
    UserDataManager& store = world.store();
    store.storyData().charaId = CharaId::Rudizu;
    store.storyData().nextStoryLabel = "Rudizu001";
    store.storyData().progress = 1;
    End<PrologueController>();
    EXPECT_TRUE(store.storyData().isCheckedPrologue);
    bool read = false;
    // Loads the record back from the save, so a mark set only in memory would not pass.
    auto saved = store.GetSaveData<UserSaveData::StoryData>(SaveDataType::Story, "", read);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isCheckedPrologue);
    EXPECT_TRUE(ServerRecord("Story").value("isCheckedPrologue", false));
    // Compares with whatever the local record holds, as this test sets no favourability.
    EXPECT_EQ(ServerCount(FavorabilityElement), store.storyData().favorability);
}

}  // namespace
}  // namespace game
