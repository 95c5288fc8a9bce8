// The bridge between the save records and the scenario engine's parameters and volumes, on a
// real engine booted from a parameter sheet and a store over temporary files.

#include "game/save/ParamAccessesManager.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/save/UserDataManager.h"
#include "game/testing/SaveStoreTesting.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using novel::testing_support::Label;
using novel::testing_support::MakeScript;
using novel::testing_support::Row;
using Channel = novel::SoundSink::Channel;
using CharaId = AppDefine::CharaId;

// One parameter per row, as tab-separated name, type and initial value. The numbers start at 0, so
// a nonzero value in the first test must have been pushed from the store.
constexpr const char* AllParameters =
    "heroine_name\tstring\t\n"
    "human_point\tint\t0\n"
    "beast_point\tint\t0\n"
    "select_character\tint\t0\n";

// Gives each test its own store, log capture and engine. Tests call Start, fill the records and
// then Boot, since the parameters exist only once the engine has its sheet.
class ParamAccessesManagerTest : public ::testing::Test {
protected:
    UserDataManager& Start() {
        UserDataManager& store = run.Start(testing::TestSaveSettings(false));
        // Cleared after the store has started, so the log checks count only lines written by the
        // test's own steps.
        log.Clear();
        return store;
    }
    void Boot(const std::string& parameters, const std::string& rows = "") {
        // Extra rows sit between the start label and the end of the scenario. Booting does not run
        // them; a test that needs their effect has to start the game and update it.
        engine.Boot(MakeScript(Label("Start") + rows + Row({"EndScenario"}), parameters));
    }
    long Int(const char* name) {
        // Dereferences the parameter unchecked, so the name has to be in the booted sheet.
        return static_cast<long>(engine.GetParameter(name)->value.asInt());
    }

    testing::SaveStoreRun run;
    base::CapturingLogSink log;
    novel::Engine engine;
};

TEST_F(ParamAccessesManagerTest, StartOfAPlayPushesTheStoryAndEmptiesThePendingUnlocks) {
    UserDataManager& store = Start();
    store.nameData().heroineName = "Aoi";
    store.storyData().favorability = 70;
    store.storyData().charaId = CharaId::Rudizu;
    store.advParam().stillIds = {"Still_Diruvo_01"};
    store.advParam().endingId = "Ending_Zaz_Human";
    Boot(AllParameters);

    store.InitAdvParam(engine);
    EXPECT_EQ(engine.GetParameter("heroine_name")->value.asString(), "Aoi");
    EXPECT_EQ(Int("human_point"), 70);
    // The beast point is what remains of 100 after the human point, here 100 - 70.
    EXPECT_EQ(Int("beast_point"), 30);
    EXPECT_EQ(Int("select_character"), 2);
    EXPECT_TRUE(store.advParam().stillIds.empty());
    EXPECT_EQ(store.advParam().endingId, "");
    // An empty log shows that all four parameters accepted their values, as each refusal would add
    // a line.
    EXPECT_TRUE(log.entries().empty()) << log.Joined();

    // A pick pushes only the character again.
    store.storyData().charaId = CharaId::Zaz;
    // Changed in the store but not pushed: the engine must still say 70 below, which proves that
    // only the character went in.
    store.storyData().favorability = 10;
    store.SetAdvParamSpecify(engine, ParamAccessesManager::ParamType::CharaId);
    EXPECT_EQ(Int("select_character"), 3);
    EXPECT_EQ(Int("human_point"), 70);
}

TEST_F(ParamAccessesManagerTest, AMissingParameterIsLoggedAndTheOthersStillGoIn) {
    UserDataManager& store = Start();
    store.storyData().favorability = 40;
    // Leaves out the first and third of the four writes, so the human point and the character have
    // to get through despite failures before them.
    Boot("human_point\tint\t0\nselect_character\tint\t0\n");
    store.SetAdvParamToAdvEngine(engine);
    EXPECT_EQ(Int("human_point"), 40);
    // The name and the beast point have no parameter: one line each, as plain log lines.
    EXPECT_EQ(log.Count("Error：Failed to set 'Beast Point'.", base::Log::Level::Info), 1)
        << log.Joined();
    EXPECT_EQ(log.Count("Error：Failed to set 'Name'.", base::Log::Level::Info), 1);
    // The total rules out a third line, such as one for the character, which has its parameter.
    EXPECT_EQ(log.entries().size(), 2u) << log.Joined();

    ParamAccessesManager bridge;
    // The engine is real and only the store is null, so this covers the first half of the pointer
    // check.
    bridge.SetStoryParam(nullptr, &engine);
    EXPECT_TRUE(log.Contains("Error：Invalid 'data'.", base::Log::Level::Info));
}

// One read-back case: the parameter sheet, the scenario rows that change it, and the human point
// expected in the store.
struct HumanPointCase {
    const char* name;
    std::string parameters;
    std::string rows;
    int expected;
};

class HumanPointTest : public ParamAccessesManagerTest,
                       public ::testing::WithParamInterface<HumanPointCase> {};

TEST_P(HumanPointTest, SavingReadsTheHumanPointBackClamped) {
    UserDataManager& store = Start();
    // No case expects 20, so a read that left the store untouched would fail each of them.
    store.storyData().favorability = 20;
    Boot(GetParam().parameters, GetParam().rows);
    engine.StartGame();
    // Runs the scenario's Param row before the read; cases without rows keep what the sheet gave
    // them.
    engine.Update(0);
    store.GetAdvParamFromAdvEngine(engine);
    EXPECT_EQ(store.storyData().favorability, GetParam().expected);
    EXPECT_EQ(store.storyData().favorabilityBeast(), 100 - GetParam().expected);
}

// Covers both ends of the clamp, a value inside it, and the two ways to reach the default: no such
// parameter, and a string where a number is needed. The names become the test suffixes.
INSTANTIATE_TEST_SUITE_P(
    Points, HumanPointTest,
    ::testing::Values(
        HumanPointCase{"Above", "human_point\tint\t0\n", Row({"Param", "human_point = 130"}), 100},
        HumanPointCase{"Below", "human_point\tint\t0\n", Row({"Param", "human_point = -5"}), 0},
        HumanPointCase{"Inside", "human_point\tint\t0\n", Row({"Param", "human_point = 63"}), 63},
        HumanPointCase{"Missing", "other\tint\t0\n", "", ParamAccessesManager::DefaultHumanPoint},
        HumanPointCase{"NotANumber", "human_point\tstring\tlots\n", "",
                       ParamAccessesManager::DefaultHumanPoint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamAccessesManagerTest, VolumesAreTenthsAndReadBackToTheNearestStep) {
    UserDataManager& store = Start();
    auto& config = store.configData();
    // Each setting is a step and a mute flag. Music has a nonzero step while muted, so the 0
    // expected below can only come from the flag.
    config.bgm = {7, true};
    config.se = {3, false};
    config.voice = {10, false};
    Boot(AllParameters);
    // True pushes the stored volumes into the engine; the later call with false reads them back.
    store.AccessToAdvVolume(engine, true);
    EXPECT_FLOAT_EQ(engine.volume(Channel::Music), 0.0f);
    EXPECT_FLOAT_EQ(engine.volume(Channel::SoundEffect), 0.3f);
    EXPECT_FLOAT_EQ(engine.volume(Channel::Ambience), 0.3f);
    EXPECT_FLOAT_EQ(engine.volume(Channel::Voice), 1.0f);

    // 0.7 read back is 7, not 6 (as a float times ten it is 6.99999…); 0.66 is 7; a muted
    // channel keeps its step and its flag.
    engine.SetVolume(Channel::SoundEffect, 0.7f);
    engine.SetVolume(Channel::Voice, 0.66f);
    store.AccessToAdvVolume(engine, false);
    EXPECT_EQ(config.bgm.volume, 7);
    EXPECT_TRUE(config.bgm.mute);
    // The effect step moves from 3 to 7, which shows the read-back really wrote to the record.
    EXPECT_EQ(config.se.volume, 7);
    EXPECT_EQ(config.voice.volume, 7);
}

}  // namespace
}  // namespace game
