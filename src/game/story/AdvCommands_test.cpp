// The game's scenario commands, played from short sheets on a real engine over a store with
// temporary save files and the sample tables.

#include "game/story/AdvCommands.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/save/UserDataManager.h"
#include "game/story/CustomAdvCommand.h"
#include "game/testing/SaveStoreTesting.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using novel::testing_support::Label;
using novel::testing_support::MakeScript;
using novel::testing_support::Row;
using novel::testing_support::Say;
using CharaId = AppDefine::CharaId;

// One parameter per line, as name, type and default value separated by tabs.
constexpr const char* Parameters =
    "heroine_name\tstring\t\nhuman_point\tint\t0\nbeast_point\tint\t0\n"
    "select_character\tint\t0\n";

class AdvCommandsTest : public ::testing::Test {
protected:
    // Sets up the store, the custom commands and the start callback. The commands have to be
    // registered before Play boots a script that uses them.
    UserDataManager& Start() {
        UserDataManager& store = run.Start(testing::TestSaveSettings(false));
        CustomAdvCommand::OnBootInit(engine);
        // Copies the store's values into the engine's parameters when a play starts. The lambda
        // keeps a reference to this store, so Play belongs before Restart.
        engine.SetGameStartCallback([&store](novel::Engine& e) { store.InitAdvParam(e); });
        return store;
    }
    // Plays the rows from *Start, tapping through every page, until the play ends.
    void Play(const std::string& rows) {
        engine.Boot(MakeScript(Label("Start") + rows, Parameters));
        engine.StartGame();
        // The cap of 600 frames, ten seconds at 60 frames a second, turns a play that never ends
        // into a failure instead of a hang.
        for (int frame = 0; frame < 600 && !engine.isEndScenario(); ++frame) {
            engine.page().FinishTyping();
            engine.OnInput();
            engine.Update(1.0 / 60.0);
        }
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(engine.isEndScenario());
    }
    // The store as the next run reads it from its files.
    UserDataManager& Restart() {
        // Stopping the run first means that only saved values reach the new store; anything held
        // in memory alone is gone. References to the old store must not be used afterwards.
        run.Stop();
        return run.Start(testing::TestSaveSettings(false));
    }

    // Members are destroyed in reverse order, so the engine, whose callback refers to the store,
    // goes before the run that provides it.
    testing::SaveStoreRun run;
    base::CapturingLogSink log;
    novel::Engine engine;
};

TEST_F(AdvCommandsTest, AChapterSetsItsSuccessorAndCommitsOnlyTheLaterEnding) {
    UserDataManager& store = Start();
    // Seeds human_point through the start callback: 40 here plus the 25 added by the Param row
    // gives the 65 expected below.
    store.storyData().favorability = 40;
    Play(Row({"SetNextLabel", "Rudizu002"}) + Row({"SetProgress", "3"}) +
         Row({"UnlockStill", "Still_Rudizu_01"}) + Row({"UnlockStill", "NoSuchStill"}) +
         Row({"UnlockStill", "Still_Rudizu_02"}) + Row({"UnlockStamp", "Stamp_Zaz_Smile"}) +
         Row({"UnlockEnding", "Ending_Rudizu_Beast"}) +
         Row({"UnlockEnding", "Ending_Rudizu_Human"}) + Say("", "The end of a chapter.") +
         Row({"Param", "human_point = human_point + 25"}) + Row({"EndScenario"}) +
         Say("", "Never read."));

    EXPECT_EQ(store.startStoryLabel(), "Rudizu002");
    UserDataManager& reread = Restart();
    EXPECT_EQ(reread.storyData().nextStoryLabel, "Rudizu002");
    EXPECT_EQ(reread.storyData().progress, 3);
    EXPECT_EQ(reread.storyData().favorability, 65);
    // Bits 0 and 1 stand for the two known stills. The unknown id between them sets no bit and
    // does not keep the later one from being committed.
    EXPECT_EQ(reread.unlockData().rudizu.still, 0b11);
    EXPECT_EQ(reread.unlockData().zaz.stamp, 0b100);
    // Both ending rows ran, but the second overwrote the first id before anything was committed.
    EXPECT_EQ(reread.unlockData().rudizu.ending, static_cast<int>(AppDefine::CharaState::Human));
    EXPECT_TRUE(reread.storyData().isAfterCheckedEnding);
}

// The counterpart of the test above: the ids are collected, but without the EndScenario row
// nothing turns them into unlocks or writes a file.
TEST_F(AdvCommandsTest, APlayThatEndsWithoutEndScenarioCommitsNothing) {
    UserDataManager& store = Start();
    Play(Row({"SetProgress", "5"}) + Row({"UnlockStill", "Still_Zaz_01"}) +
         Row({"UnlockEnding", "Ending_Zaz_Human"}) + Say("", "The sheet just stops."));
    EXPECT_EQ(store.storyData().progress, 5);  // in memory, for the end sequence to post
    EXPECT_EQ(store.unlockData().zaz.still, 0);
    EXPECT_EQ(store.unlockData().zaz.ending, 0);
    EXPECT_FALSE(store.IsAfterEnding());
    UserDataManager& reread = Restart();
    // The 5 was never saved, so the reread store is back at 0.
    EXPECT_EQ(reread.storyData().progress, 0);
}

TEST_F(AdvCommandsTest, EmptyCellsClearTheLabelAndTheProgress) {
    UserDataManager& store = Start();
    store.storyData().progress = 9;
    // A label and a progress are set beforehand so that the empty results below can only come from
    // the two rows.
    store.SetStartStoryLabel("Zaz005", true);
    // Rows without a second cell read as empty: the label becomes "" and ParseProgress returns 0,
    // which is stored like any other value.
    Play(Row({"SetNextLabel"}) + Row({"SetProgress"}) + Row({"EndScenario"}));
    EXPECT_EQ(store.storyData().progress, 0);
    EXPECT_EQ(store.storyData().nextStoryLabel, "");
    EXPECT_EQ(store.startStoryLabel(), "");

    // A progress that is not a number is reported with its place and leaves the progress be.
    store.storyData().progress = 7;
    // Boots the same engine again with a new script; the registered commands and the start
    // callback are still in place.
    Play(Row({"SetProgress", "seven"}) + Row({"EndScenario"}));
    EXPECT_EQ(store.storyData().progress, 7);
    EXPECT_TRUE(log.Contains("main.tsv:3: SetProgress wants a whole number, not 'seven'"))
        << log.Joined();
}

TEST_F(AdvCommandsTest, CharacterSelectRowsRaiseAndLowerTheFlagWithoutEnding) {
    Start();
    engine.Boot(MakeScript(Label("Start") + Row({"StartCharacterSelect"}) + Say("", "Pick.") +
                               Row({"EndCharacterSelect"}) + Say("", "Picked."),
                           Parameters));
    engine.StartGame();
    // A step of zero time is enough to run the rows up to the first page, so the flag is already
    // up while "Pick." is showing.
    engine.Update(0);
    EXPECT_TRUE(engine.IsCharacterSelect());
    EXPECT_FALSE(engine.isEndScenario());
    engine.page().FinishTyping();
    engine.OnInput();
    // A single update leaves the first page, lowers the flag and shows the next page, which
    // confirms that the command does not wait.
    engine.Update(1.0 / 60.0);
    EXPECT_FALSE(engine.IsCharacterSelect());
    EXPECT_EQ(engine.page().text(), "Picked.");
}

TEST_F(AdvCommandsTest, WithoutAStoreTheCommandsChangeNothingAndEndScenarioStillEnds) {
    // Start is not called, so no store exists and no start callback is set; only the commands are
    // registered. Play itself asserts that the scenario ends.
    CustomAdvCommand::OnBootInit(engine);
    Play(Row({"SetProgress", "3"}) + Row({"UnlockEnding", "Ending_Zaz_Human"}) +
         Row({"EndScenario"}) + Say("", "Never read."));
    // Holds because Store() asks exists() before it calls instance(), so a missing store is not
    // logged.
    EXPECT_FALSE(log.Contains("UserDataManager is nothing")) << log.Joined();
}

}  // namespace
}  // namespace game
