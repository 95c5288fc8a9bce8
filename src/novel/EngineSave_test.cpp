// Saving and loading a game in progress, and the system data.

#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "novel/Engine.h"
#include "novel/FolderAssetFileManager.h"
#include "novel/testing/NovelTestSupport.h"

namespace novel {
namespace {

using namespace testing_support;

// Columns are name, type and default, parted by tabs.
const std::string Parameters = "human_point\tint\t50\nheroine_name\tstring\tAoi\n";

// The Param row raises human_point from 50 to 57 and the Call enters "Aside" before the first
// text, so a save made there has a call stack to keep. Its two text rows share a page because the
// first ends with "Input". Picking "Yes" goes to a label whose Return leads back to "Back in the
// park.", the row after the Call.
std::string Scene() {
    return Label("Start") + Row({"Bgm", "bgm/theme.ogg"}) + Row({"Bg", "bg/park.png", "0"}) +
           Row({"Character", "Rudizu", "r_smile.png", "right", "", "0"}) +
           Row({"Param", "human_point = human_point + 7"}) + Row({"Call", "Aside"}) +
           Say("", "Back in the park.") + Label("Aside") + Say("Rudizu", "Listen,", "Input") +
           Say("", " {heroine_name}.") + Row({"Selection", "Yes", "", "", "", "", "", "", "Yes"}) +
           Row({"SelectionEnd"}) + Row({"Return"}) + Label("Yes") + Say("", "Yes it is.") +
           Row({"Return"});
}

class SaveTest : public EngineFixture {};

// Saves in the middle of a shared page inside a call, loads into a second engine and plays on to
// the caller's text, so a lost part of the state shows up somewhere along the way.
TEST_F(SaveTest, LoadRestoresPositionParametersLayersAndCallStack) {
    Boot(Scene(), Parameters);
    Start();
    Next();  // "Listen," → the page goes on with " Aoi."
    EXPECT_EQ(Text(), "Listen, Aoi.");
    // Changed after " Aoi." was put on the page, so the saved game holds a value the shown text
    // does not. The loaded page can read "Mio" if its row is run again, but not if the shown text
    // was stored.
    ASSERT_TRUE(engine.TrySetParameter("heroine_name", Value("Mio")).ok());
    const SaveRecord record = engine.SaveGame();
    const base::Json json = record.ToJson();
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["position"]["label"], "Aside");
    // Offsets count rows from the label, starting at 0: "Listen," is 0 and " {heroine_name}." is
    // 1.
    EXPECT_EQ(json["position"]["offset"], 1);

    // A fresh engine, as after a restart, reads the record back.
    Engine other;
    RecordingSoundSink otherSound;
    other.SetSoundSink(&otherSound);
    other.Boot(MakeScript(Scene(), Parameters));
    // Going through text and back checks what a save file would hold, not just the record in
    // memory.
    auto parsed = SaveRecord::FromJson(*base::ParseJson(base::DumpJson(json)));
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    other.OpenSaveGame(*parsed);
    other.Update(0);

    EXPECT_EQ(other.page().text(), "Listen, Mio.");  // the page rebuilt, the row run again
    EXPECT_EQ(other.page().speaker()->characterName, "Rudizu");
    // 50 + 7 once. A value of 64 would mean the Param row had run again on top of the saved value.
    EXPECT_EQ(other.GetParameter("human_point")->value, Value(57));
    const GraphicObject* rudizu = other.graphics().Find("Rudizu");
    ASSERT_NE(rudizu, nullptr);
    EXPECT_EQ(rudizu->pattern, "r_smile.png");
    // The place "right" is 0.75 of the width; the record carries the number.
    EXPECT_FLOAT_EQ(rudizu->x, 0.75f);
    ASSERT_NE(other.graphics().Find("Bg"), nullptr);
    // The restored music loops and starts without a fade, whatever fade its row asked for.
    EXPECT_EQ(otherSound.calls().back(), "Play Music bgm/theme.ogg loop fade=0");

    // The choice, then the Returns of the restored call stack.
    other.page().FinishTyping();
    other.OnInput();
    other.Update(1.0 / 60);
    ASSERT_TRUE(other.Select(0));
    other.Update(1.0 / 60);
    EXPECT_EQ(other.page().text(), "Yes it is.");
    other.page().FinishTyping();
    other.OnInput();
    other.Update(1.0 / 60);
    // The Return under "Yes" can get here if the stack holds the Call from "Start"; the loaded
    // engine did not run that Call itself.
    EXPECT_EQ(other.page().text(), "Back in the park.");
}

TEST_F(SaveTest, SaveWhileChoosingKeepsTheChoices) {
    Boot(Scene(), Parameters);
    Start();
    Next();
    Next();
    // Makes sure the save below is really made at the choices and not on the text before them.
    ASSERT_TRUE(engine.selections().isWaiting());
    engine.page().FinishTyping();
    const SaveRecord record = engine.SaveGame();
    // Booting again clears the play, so what the checks find comes from the record.
    Boot(Scene(), Parameters);
    engine.OpenSaveGame(record);
    engine.Update(0);
    // Exactly one: the choice is put back from the record and no second copy of it appears.
    ASSERT_EQ(engine.selections().selections().size(), 1u);
    EXPECT_TRUE(engine.selections().isWaiting());
    EXPECT_EQ(Text(), "Listen, Aoi.");
    // The restored choice still knows its label, so picking it leads on as before the save.
    ASSERT_TRUE(engine.Select(0));
    engine.Update(1.0 / 60);
    EXPECT_EQ(Text(), "Yes it is.");
}

TEST_F(SaveTest, SaveFilesRoundTripAndRefuseBadSlotNames) {
    Boot(Scene(), Parameters);
    Start();
    ASSERT_TRUE(engine.WriteSaveFile("slot1").ok());
    // No key provider is set here, hence ".json" and not ".dat".
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "saves" / "slot1.json"));
    auto record = engine.ReadSaveFile("slot1");
    ASSERT_TRUE(record.ok()) << record.error().message;
    EXPECT_EQ(record->position.label, "Aside");
    // Refused for its dots and slashes before a path is built, so nothing is written outside the
    // saves folder.
    EXPECT_FALSE(engine.WriteSaveFile("../../etc/passwd").ok());
    EXPECT_FALSE(engine.ReadSaveFile("a/b").ok());
}

TEST_F(SaveTest, ARecordThatDoesNotFitIsRefusedAndChangesNothing) {
    Boot(Scene(), Parameters);
    Start();
    base::CapturingLogSink log;
    SaveRecord record = engine.SaveGame();
    // Just the label is broken. RowOf then finds no row and RestoreGame returns before it begins a
    // play, which is why the old page is still there below.
    record.position.label = "Removed";
    engine.OpenSaveGame(record);
    engine.Update(0);
    EXPECT_EQ(Text(), "Listen,");
    EXPECT_TRUE(log.Contains("cannot open the saved game")) << log.Joined();

    // Three refusals while parsing: a version other than 1, a top level that is not an object, and
    // a negative offset.
    EXPECT_FALSE(SaveRecord::FromJson(*base::ParseJson(R"({"version":2,"position":{}})")).ok());
    EXPECT_FALSE(SaveRecord::FromJson(*base::ParseJson(R"([1,2])")).ok());
    EXPECT_FALSE(SaveRecord::FromJson(
                     *base::ParseJson(R"({"version":1,"position":{"label":"A","offset":-3}})"))
                     .ok());
}

TEST_F(SaveTest, SavedParametersThatNoLongerFitKeepTheirDefaults) {
    Boot(Scene(), Parameters);
    Start();
    SaveRecord record = engine.SaveGame();
    // One value of the wrong type, one name the script does not have and one good value. The first
    // two are skipped with a warning, and the third is still set.
    record.parameters = {
        {"human_point", Value("lots")}, {"gone", Value(1)}, {"heroine_name", Value("Mio")}};
    base::CapturingLogSink log;
    engine.OpenSaveGame(record);
    engine.Update(0);
    // 50 and not 57: the reset brought back the default, and the Param row lies before the saved
    // position, so it does not run again.
    EXPECT_EQ(engine.GetParameter("human_point")->value, Value(50));
    EXPECT_EQ(engine.GetParameter("heroine_name")->value, Value("Mio"));
    EXPECT_EQ(log.Count("the default stays"), 2u);
}

TEST_F(SaveTest, SystemDataKeepsReadMarksAndSettingsAcrossRuns) {
    Boot(Label("Start") + Say("", "One.") + Say("", "Two."));
    Start();
    Next();
    engine.mutableConfig().textCharactersPerSecond = 20;
    engine.SetVolume(SoundSink::Channel::Ambience, 0.3f);
    ASSERT_TRUE(engine.WriteSystemData().ok());

    Engine next;
    next.SetPersistentFolder(folder.path());
    next.Boot(MakeScript(Label("Start") + Say("", "One.") + Say("", "Two.")));
    EXPECT_TRUE(next.IsRead("Start#0"));
    // The second page is on screen but has not been left, so it is not marked as read yet.
    EXPECT_FALSE(next.IsRead("Start#1"));
    EXPECT_FLOAT_EQ(next.config().textCharactersPerSecond, 20);
    EXPECT_FLOAT_EQ(next.volume(SoundSink::Channel::Ambience), 0.3f);
}

// Read marks and settings reach the disk on their own, without the game asking: a moment after
// they change, and when the engine goes (the program quits).
TEST_F(SaveTest, ReadMarksAndSettingsAreWrittenSoonAfterAChangeAndOnQuit) {
    const std::string rows = Label("Start") + Say("", "One.") + Say("", "Two.") + Say("", "3.");
    // Each check opens a new engine on the folder, so the answer comes from the disk and not from
    // the memory of the engine under test.
    auto readBack = [&](const std::string& readKey) {
        Engine next;
        next.SetPersistentFolder(folder.path());
        next.Boot(MakeScript(rows));
        return std::make_pair(next.IsRead(readKey), next.config().isSkipReadOnly);
    };
    Boot(rows);
    Start();
    Next();
    // Not on every page: a run of changes makes one write.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "system.json"));
    // One frame over the delay, so that rounding in the summed frame times cannot leave the wait
    // just short.
    Run(Engine::SystemDataWriteDelaySeconds + Frame);
    // isSkipReadOnly is still at its default of true; the next step turns it off to see that a
    // setting alone also starts a write.
    EXPECT_EQ(readBack("Start#0"), std::make_pair(true, true));

    engine.mutableConfig().isSkipReadOnly = false;
    Run(Engine::SystemDataWriteDelaySeconds + Frame);
    EXPECT_EQ(readBack("Start#0"), std::make_pair(true, false));

    {
        Engine quitting;
        quitting.SetPersistentFolder(folder.path());
        quitting.Boot(MakeScript(rows));
        quitting.StartGame("Start");
        // Every update here passes 0 seconds, so the write delay cannot run out. The mark for
        // "Start#1" can reach the disk when the engine goes out of scope at the end of this block.
        quitting.Update(0);
        quitting.page().FinishTyping();
        quitting.OnInput();
        quitting.Update(0);
        quitting.page().FinishTyping();
        quitting.OnInput();
        quitting.Update(0);
    }
    EXPECT_TRUE(readBack("Start#1").first);
    // Files are written under a temporary name first; none of those may stay behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
}

TEST_F(SaveTest, AFailingSystemDataWriteIsLoggedOnceAndTriedAgain) {
    const auto blocked = folder.path() / "blocked";
    { std::ofstream(blocked) << "a file where the folder should be"; }
    engine.SetPersistentFolder(blocked);
    base::CapturingLogSink log;
    Boot(Label("Start") + Say("", "One.") + Say("", "Two."));
    Start();
    Next();
    // Time for about three attempts, yet one log line: after the first failure
    // m_systemDataWriteFailed keeps the others quiet.
    Run(Engine::SystemDataWriteDelaySeconds * 3 + Frame);
    EXPECT_EQ(log.Count("cannot keep read marks"), 1u) << log.Joined();

    // With the file gone the next attempt works, and the write makes the missing folder itself.
    std::filesystem::remove(blocked);
    Run(Engine::SystemDataWriteDelaySeconds + Frame);
    EXPECT_TRUE(std::filesystem::exists(blocked / "system.json"));
}

TEST_F(SaveTest, UnreadableSystemDataIsKeptAsideNotLost) {
    { std::ofstream(folder.path() / "system.json") << "{ not json"; }
    base::CapturingLogSink log;
    Boot(Label("Start") + Say("", "One."));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "system.json.unreadable"));
    EXPECT_TRUE(log.Contains("fresh system data", base::Log::Level::Error)) << log.Joined();
    Start();
    Next();
    ASSERT_TRUE(engine.WriteSystemData().ok());
    // The new data goes to the usual name, next to the file that was set aside.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "system.json"));
}

TEST_F(SaveTest, EncryptedFilesUseTheOwnersKey) {
    std::string key = "ZebraWhistle4Cup";
    // The provider holds a reference, so assigning to key later changes what the engine gets the
    // next time it asks.
    engine.encryption().SetKeyProvider([&key] { return key; });
    Boot(Scene(), Parameters);
    Start();
    Next();
    ASSERT_TRUE(engine.WriteSystemData().ok());
    ASSERT_TRUE(engine.WriteSaveFile("slot").ok());
    std::ifstream file(folder.path() / "system.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // A read mark's key is a string known to be in the data, so finding it in the bytes would mean
    // they were stored as plain text.
    EXPECT_EQ(bytes.find("Aside#0"), std::string::npos);  // no clear text on disk
    EXPECT_TRUE(engine.ReadSaveFile("slot").ok());

    Engine next;
    next.SetPersistentFolder(folder.path());
    next.encryption().SetKeyProvider([&key] { return key; });
    next.Boot(MakeScript(Scene(), Parameters));
    EXPECT_TRUE(next.IsRead("Aside#0"));

    key = "AnotherKey123456";  // the owner changed its key: old files no longer open
    base::CapturingLogSink log;
    // A wrong key must come back as an error and not as a record made of garbage.
    EXPECT_FALSE(next.ReadSaveFile("slot").ok());
}

TEST_F(SaveTest, BootFromAssetsWaitsAFrameAndQueuesTheStart) {
    const auto root = folder.path() / "data";
    std::filesystem::create_directories(root / "Scenario");
    std::ofstream(root / "Scenario" / "main.tsv")
        << SheetHeader << Label("Start") << Say("", "Loaded.");
    // This sheet has a header of its own, with columns for a parameter table and not for scenario
    // rows.
    std::ofstream(root / "Scenario" / "params.tsv") << "Name\tType\tDefault\nx\tint\t1\n";
    FolderAssetFileManager assets(root);
    engine.SetAssetFileManager(&assets);
    engine.BootFromAssets({"Scenario/params.tsv", "Scenario/main.tsv"});
    EXPECT_TRUE(engine.isLoadingBootData());
    EXPECT_TRUE(engine.isLoading());
    engine.StartGame();  // waits for the boot
    // Neither the boot nor the start has done anything visible yet; both happen in the one update
    // below.
    EXPECT_EQ(Text(), "");
    engine.Update(0);
    EXPECT_FALSE(engine.isLoadingBootData());
    EXPECT_EQ(Text(), "Loaded.");
    EXPECT_EQ(engine.GetParameter("x")->ToString(), "1");
}

// A sheet encrypted by an earlier build: the cipher may be rebuilt, but shipped encrypted sheets
// must keep opening with their key.
TEST_F(SaveTest, BootsFromASheetEncryptedByAnEarlierBuild) {
    const auto root = folder.path() / "data";
    std::filesystem::create_directories(root / "Scenario");
    std::filesystem::copy_file(TOBIRUNE_SOURCE_DIR "/src/novel/testdata/encrypted/main.tsv.enc",
                               root / "Scenario" / "main.tsv.enc");
    FolderAssetFileManager assets(root);
    engine.SetAssetFileManager(&assets);
    // The provider is set before the boot, since the sheet is decrypted while booting.
    engine.encryption().SetKeyProvider([] { return std::string("ZebraWhistle4Cup"); });
    base::CapturingLogSink log;
    engine.BootFromAssets({"Scenario/main.tsv.enc"});
    engine.StartGame();
    engine.Update(0);
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
    // Japanese text shows that the bytes came back whole: a damaged UTF-8 sequence would not
    // compare equal.
    EXPECT_EQ(Text(), "この台本は暗号化されていた。");
}

}  // namespace
}  // namespace novel
