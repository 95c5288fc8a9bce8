// The store's game-level operations over the sample tables: unlocks, the ending chapter, server
// elements, category ranges and the server switch.

#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/save/UserDataManager.h"
#include "game/testing/SaveStoreTesting.h"

namespace game {
namespace {

using testing::SaveStoreRun;
using testing::TestSaveSettings;
using CharaId = AppDefine::CharaId;
using Category = UserDataManager::AccsessCategory;

// Common ground for the store's tests: a run that creates and owns the store's surroundings, and a
// log sink the tests read to see what an operation wrote or refused. Start comes first in each
// test, since it creates the store the test then changes through its accessors.
class UserDataManagerOperationsTest : public ::testing::Test {
protected:
    UserDataManager& Start(SaveSettings settings = TestSaveSettings(false),
                           UserDataServer* server = nullptr) {
        UserDataManager& store = run.Start(std::move(settings), server);
        // Starting the store already writes category files, as the server test below shows by
        // finding them right after Start. Emptying the sink here lets later Contains and Count
        // checks speak only of the operations the test runs itself.
        log.Clear();
        return store;
    }

    SaveStoreRun run;
    base::CapturingLogSink log;
};

TEST_F(UserDataManagerOperationsTest, UnlockStillSkipsAnEmptyOrUnknownLabelAndGoesOn) {
    UserDataManager& store = Start();
    // The empty id sits between two valid ones on purpose: the Zaz bit is set only if the loop
    // skips the entry and carries on rather than stopping there. With these tables the id ending
    // in 02 becomes 0b10, the second lowest bit, and 01 becomes 0b1.
    store.advParam().stillIds = {"Still_Diruvo_02", "", "Still_Zaz_01"};
    store.UnlockStill();
    EXPECT_EQ(store.unlockData().diruvo.still, 0b10);
    EXPECT_EQ(store.unlockData().zaz.still, 0b1);

    // A second batch replaces the pending ids but adds to the flags already stored. Zaz had 0b1
    // from the first batch, and Still_Zaz_02 brings 0b10, so the field must end as 0b11. Common
    // stills have no character and go into the shared common field.
    store.advParam().stillIds = {"Still_Common_02", "Still_Rudizu_04", "NoSuchStill",
                                 "Still_Zaz_02"};
    store.UnlockStill();
    EXPECT_EQ(store.unlockData().common, 0b10);
    EXPECT_EQ(store.unlockData().rudizu.still, 0b1000);
    EXPECT_EQ(store.unlockData().zaz.still, 0b11);
    EXPECT_TRUE(log.Contains("Unknown still id 'NoSuchStill', skipped", base::Log::Level::Warning));
}

TEST_F(UserDataManagerOperationsTest, UnlockStampAndIsUnlockedStamp) {
    UserDataManager& store = Start();
    EXPECT_TRUE(store.IsUnlockedStamp("Stamp_Zaz_Beast"));  // unlocked from the start
    EXPECT_FALSE(store.IsUnlockedStamp("Stamp_Zaz_Smile"));
    EXPECT_FALSE(store.IsUnlockedStamp("NoSuchIcon"));

    // The unknown id comes first and the empty one last, so the two valid stamps between them are
    // reached only if an unknown id is passed over.
    store.advParam().stampIds = {"NoSuchStamp", "Stamp_Zaz_Smile", "Stamp_Common_Heart", ""};
    store.UnlockStamp();
    // The mask holds just the Smile bit, although Stamp_Zaz_Beast already counted as unlocked. A
    // stamp that is unlocked from the start is therefore not recorded in the save, and reading the
    // mask alone would miss it; ask IsUnlockedStamp instead.
    EXPECT_EQ(store.unlockData().zaz.stamp, 0b100);
    EXPECT_EQ(store.unlockData().common, 1 << 17);  // the heart's bit, clear of the stills'
    EXPECT_TRUE(store.IsUnlockedStamp("Stamp_Zaz_Smile"));
    EXPECT_FALSE(store.IsUnlockedStamp("Stamp_Rudizu_Smile"));
    // Common stamps count as unlocked only when they are unlocked from the start.
    EXPECT_FALSE(store.IsUnlockedStamp("Stamp_Common_Heart"));
    EXPECT_TRUE(store.IsUnlockedStamp("Stamp_Common_Heroine"));
}

TEST_F(UserDataManagerOperationsTest, UnlockEndingSetsTheCharactersEndingBits) {
    UserDataManager& store = Start();
    store.UnlockEnding();  // nothing named: nothing happens, not even the log line
    EXPECT_FALSE(log.Contains("Unlock ending"));

    store.advParam().endingId = "NoSuchEnding";
    store.UnlockEnding();
    // The line is logged before the name proves to be known, so its presence does not mean that
    // anything was unlocked. The match includes the leading space and the full-width colon.
    EXPECT_TRUE(log.Contains(" Unlock ending name：NoSuchEnding", base::Log::Level::Info));
    EXPECT_FALSE(store.IsAfterEnding());

    store.advParam().endingId = "Ending_Rudizu_Human";
    store.UnlockEnding();
    // Human is bit value 2 and Beast is 1. They are combined, not overwritten: 2 here, then 2 | 1
    // = 3 once the other ending is reached as well.
    EXPECT_EQ(store.unlockData().rudizu.ending, 2);
    EXPECT_TRUE(store.IsAfterEnding());
    // Unlocking an ending changes the story record as well as the unlock record. As the operation
    // does not save, a caller has to save both categories to keep the result.
    EXPECT_TRUE(store.storyData().isAfterCheckedEnding);
    EXPECT_FALSE(store.IsUnlockEndingAll(CharaId::Rudizu));
    EXPECT_EQ(store.GetUnlockEndingCount(CharaId::Rudizu), 1);

    store.advParam().endingId = "Ending_Rudizu_Beast";
    store.UnlockEnding();
    EXPECT_EQ(store.unlockData().rudizu.ending, 3);
    EXPECT_TRUE(store.IsUnlockEndingAll(CharaId::Rudizu));
    EXPECT_EQ(store.GetUnlockEndingCount(CharaId::Rudizu), 2);
    EXPECT_FALSE(store.IsUnlockEndingAll(CharaId::Zaz));
    // Ids that stand for no character are accepted and answer false or 0, so callers need not
    // filter None and Num beforehand.
    EXPECT_FALSE(store.IsUnlockEndingAll(CharaId::None));
    EXPECT_EQ(store.GetUnlockEndingCount(CharaId::Num), 0);

    // Resetting the unlock category forgets that an ending was reached in this run.
    store.InitData(SaveDataType::Unlock);
    EXPECT_FALSE(store.IsAfterEnding());
    EXPECT_EQ(store.unlockData().rudizu.ending, 0);
}

TEST(UnlockEndingBitsTest, CountsAndCompleteness) {
    EXPECT_EQ(UserDataManager::GetUnlockEndingCount(0), 0);
    EXPECT_EQ(UserDataManager::GetUnlockEndingCount(1), 1);
    EXPECT_EQ(UserDataManager::GetUnlockEndingCount(2), 1);
    EXPECT_EQ(UserDataManager::GetUnlockEndingCount(3), 2);
    // Only the two lowest bits count as endings. 7 is 0b111, and its third bit is ignored: the
    // count stays 2, and 7 & 3 = 3 still means complete.
    EXPECT_EQ(UserDataManager::GetUnlockEndingCount(7), 2);
    EXPECT_FALSE(UserDataManager::IsUnlockEndingAll(2));
    EXPECT_TRUE(UserDataManager::IsUnlockEndingAll(3));
    EXPECT_TRUE(UserDataManager::IsUnlockEndingAll(7));
}

// One story state before UpdateEnding and what it must become. Progress and favourability are the
// inputs that decide the chapter; the character only supplies the name in the label.
struct EndingCase {
    CharaId chara;
    int progress;
    int favorability;
    int expectedProgress;
    const char* expectedLabel;  // "" = unchanged
};

// WithParamInterface adds just the parameter, because the base fixture already derives from
// ::testing::Test. TestWithParam would bring in a second Test base and make the class ambiguous.
class UpdateEndingTest : public UserDataManagerOperationsTest,
                         public ::testing::WithParamInterface<EndingCase> {};

TEST_P(UpdateEndingTest, MovesToTheEndingChapterByFavourability) {
    const EndingCase& ending = GetParam();
    UserDataManager& store = Start();
    store.storyData().charaId = ending.chara;
    store.storyData().progress = ending.progress;
    store.storyData().favorability = ending.favorability;
    // A recognisable label tells "left alone" apart from "reset to empty". It is written straight
    // into the record, which does not touch the store's separate start label.
    store.storyData().nextStoryLabel = "before";
    store.UpdateEnding();
    EXPECT_EQ(store.storyData().progress, ending.expectedProgress);
    const std::string label = *ending.expectedLabel ? ending.expectedLabel : "before";
    EXPECT_EQ(store.storyData().nextStoryLabel, label);
    // When the chapter applies, the start label moves together with the record's next label.
    // Otherwise it stays as it was after start, which is empty with these settings and not
    // "before".
    EXPECT_EQ(store.startStoryLabel(), *ending.expectedLabel ? label : "");
}

// Favourability 50 is the lowest value that leads to progress 36; 49 leads to 35. The move goes
// both ways, as the second row drops from 36 to 35. The label is built from the new progress in
// integer division: 36 / 2 + 1 = 19 gives "019", and 35 / 2 + 1 = 18 gives "018". The rows at 34
// and 37 sit just outside the chapter and must change nothing.
INSTANTIATE_TEST_SUITE_P(Chapters, UpdateEndingTest,
                         ::testing::Values(EndingCase{CharaId::Diruvo, 35, 50, 36, "Diruvo019"},
                                           EndingCase{CharaId::Diruvo, 36, 49, 35, "Diruvo018"},
                                           EndingCase{CharaId::Zaz, 36, 100, 36, "Zaz019"},
                                           EndingCase{CharaId::Rudizu, 35, 0, 35, "Rudizu018"},
                                           EndingCase{CharaId::Zaz, 34, 90, 34, ""},
                                           EndingCase{CharaId::Rudizu, 20, 10, 20, ""},
                                           EndingCase{CharaId::Zaz, 37, 10, 37, ""}));

TEST_F(UserDataManagerOperationsTest, SetElementMapsServerElementsOntoRecords) {
    UserDataManager& store = Start();
    // The returned category is the caller's only hint about which record to save, so each mapping
    // is checked for both the value and the category.
    EXPECT_EQ(store.SetElement(UserDataManager::ElementKeyStoryDataFavorability, 64),
              SaveDataType::Story);
    EXPECT_EQ(store.storyData().favorability, 64);
    EXPECT_EQ(store.SetElement(UserDataManager::ElementKeyTimeDataCarryOverTime, 1200),
              SaveDataType::Time);
    EXPECT_EQ(store.timeData().carryOverTime, 1200);
    EXPECT_EQ(store.SetElement(UserDataManager::ElementKeyTimeDataIntervalTime, 43200000),
              SaveDataType::Time);
    EXPECT_EQ(store.timeData().intervalTime, 43200000);

    // 2004 counts the three-hour hourglass (item 4).
    EXPECT_EQ(store.SetElement(2004, 3), SaveDataType::Item);
    EXPECT_EQ(store.itemData().list[3].itemId, 4);
    EXPECT_EQ(store.itemData().list[3].num, 3);
    // A missing entry is added.
    store.itemData().list.clear();
    // With the list emptied, the entry for item 7 cannot be found and has to be created, which
    // also makes it the only one. The unknown element below must return None without adding
    // another.
    EXPECT_EQ(store.SetElement(2013, 1), SaveDataType::Item);
    ASSERT_EQ(store.itemData().list.size(), 1u);
    EXPECT_EQ(store.itemData().list[0].itemId, 7);
    EXPECT_EQ(store.itemData().list[0].num, 1);
    EXPECT_EQ(store.SetElement(987654, 5), SaveDataType::None);
    EXPECT_EQ(store.itemData().list.size(), 1u);
    EXPECT_FALSE(log.Contains("Save completed"));  // the caller saves
}

TEST_F(UserDataManagerOperationsTest, ClearSaveDataForElementResetsServerKeptValues) {
    UserDataManager& store = Start();
    store.storyData().favorability = 80;
    store.storyData().progress = 12;
    // Four different values show exactly which fields are reset: the first and last become 0,
    // while 2000 and 3000 stay. Favourability likewise returns to 50 rather than 0, and progress
    // is kept.
    store.timeData() = {1000, 2000, 3000, 4000};
    for (auto& item : store.itemData().list) item.num = 5;
    store.itemData().list.push_back({99, 5});  // no item row: left alone
    store.ClearSaveDataForElement();
    EXPECT_EQ(store.storyData().favorability, 50);
    EXPECT_EQ(store.storyData().progress, 12);
    EXPECT_EQ(store.timeData(), (UserSaveData::TimeData{0, 2000, 3000, 0}));
    // The last entry is the one pushed above and is checked separately. Writing the bound as i + 1
    // < size() avoids size() - 1, which would wrap around to a huge unsigned value on an empty
    // list.
    for (size_t i = 0; i + 1 < store.itemData().list.size(); ++i) {
        EXPECT_EQ(store.itemData().list[i].num, 0) << i;
    }
    EXPECT_EQ(store.itemData().list.back().num, 5);
    EXPECT_FALSE(log.Contains("Save completed"));
}

TEST_F(UserDataManagerOperationsTest, CategoryRanges) {
    UserDataManager& store = Start();
    EXPECT_EQ(store.GetFirstDataType(Category::SaveData), SaveDataType::User);
    EXPECT_EQ(store.GetLastDataType(Category::SaveData), SaveDataType::Time);
    // The range for All begins at None, which is no category itself. The save below still logs
    // exactly ten lines, so that first step must pass without a save. For Num both ends are None,
    // giving an empty range.
    EXPECT_EQ(store.GetFirstDataType(Category::All), SaveDataType::None);
    EXPECT_EQ(store.GetLastDataType(Category::All), SaveDataType::Num);
    EXPECT_EQ(store.GetFirstDataType(Category::Num), SaveDataType::None);
    EXPECT_EQ(store.GetLastDataType(Category::Num), SaveDataType::None);

    store.SaveByCategory(Category::All);
    for (int i = 0; i < 10; ++i) {
        const std::string name(SaveDataTypeName(static_cast<SaveDataType>(i)));
        EXPECT_EQ(log.Count("Save completed : " + name), 1u) << name;
    }
    EXPECT_EQ(log.Count("Save completed : "), 10u);
    log.Clear();
    store.SaveByCategory(Category::Num);
    EXPECT_EQ(log.Count("Save completed : "), 0u);

    // Clearing SaveData resets User … Story and nothing else.
    store.userData().userId = "u";
    store.nameData().userName = "changed";
    store.storyData().progress = 20;
    store.timeData().intervalTime = 5;
    store.coinData().coin = 7;
    store.ClearByCategory(Category::SaveData);
    EXPECT_EQ(store.userData().userId, "");
    EXPECT_EQ(store.nameData().userName, "ユーザー");
    EXPECT_EQ(store.storyData().progress, 0);
    EXPECT_EQ(store.timeData().intervalTime, 5);
    EXPECT_EQ(store.coinData().coin, 7);
    // ClearByCategory also saves what it resets: one line each for User, Transfer, Name and Story.
    // Time is the exclusive end of the range and is not written.
    EXPECT_EQ(log.Count("Save completed : "), 4u);
}

TEST_F(UserDataManagerOperationsTest, ConfiguredSaveDataRange) {
    SaveSettings settings = TestSaveSettings(false);
    settings.saveDataFirstType = SaveDataType::Time;
    settings.saveDataLastType = SaveDataType::Unlock;
    UserDataManager& store = Start(settings);
    EXPECT_EQ(store.GetFirstDataType(Category::SaveData), SaveDataType::Time);
    // The configured last type is inclusive but the returned end is one past it, so Unlock becomes
    // Config. Story before the range and Config at its end must both keep their values.
    EXPECT_EQ(store.GetLastDataType(Category::SaveData), SaveDataType::Config);
    store.storyData().progress = 20;
    store.timeData().intervalTime = 5;
    store.unlockData().common = 1;
    store.configData().notice = false;
    store.ClearByCategory(Category::SaveData);
    EXPECT_EQ(store.storyData().progress, 20);
    EXPECT_EQ(store.timeData().intervalTime, 0);
    EXPECT_EQ(store.unlockData().common, 0);
    EXPECT_FALSE(store.configData().notice);
    // No item value was changed beforehand, so the log line is the evidence that Item, between
    // Time and Unlock, was covered too.
    EXPECT_TRUE(log.Contains("Save completed : Item"));
    EXPECT_EQ(log.Count("Save completed : "), 3u);
}

TEST_F(UserDataManagerOperationsTest, ResetsUseTheConfiguredDefaults) {
    SaveSettings settings = TestSaveSettings(false);
    settings.defaultStoryData.nextStoryLabel = "Prologue";
    settings.defaultStoryData.favorability = 40;
    settings.defaultConfigData.bgm.volume = 8;
    UserDataManager& store = Start(settings);
    EXPECT_EQ(store.storyData().favorability, 40);
    EXPECT_EQ(store.startStoryLabel(), "Prologue");
    EXPECT_EQ(store.configData().bgm.volume, 8);
    EXPECT_EQ(store.DefaultConfigData().bgm.volume, 8);

    store.storyData().isCheckedPrologue = true;
    store.storyData().progress = 9;
    // Passing false restarts the story but remembers that the prologue was checked. The start
    // label becomes empty even though the default next label is "Prologue"; only starting the
    // store took it from there. InitData for Story below drops the prologue flag too.
    store.InitStoryData(false);
    EXPECT_TRUE(store.storyData().isCheckedPrologue);
    EXPECT_EQ(store.storyData().progress, 0);
    EXPECT_EQ(store.startStoryLabel(), "");
    store.InitData(SaveDataType::Story);
    EXPECT_FALSE(store.storyData().isCheckedPrologue);

    store.debugSettingData() = {true, false, false};
    store.InitData(SaveDataType::DebugSetting);
    EXPECT_EQ(store.debugSettingData(), (UserSaveData::DebugSettingData{false, true, false}));

    log.Clear();
    // Without saving, only the label for this run changes, and the record keeps the "Prologue" its
    // reset restored. With isSave the label also goes into the record and the Story category is
    // written.
    store.SetStartStoryLabel("Zaz004", false);
    EXPECT_EQ(store.startStoryLabel(), "Zaz004");
    EXPECT_EQ(store.storyData().nextStoryLabel, "Prologue");
    EXPECT_FALSE(log.Contains("Save completed : Story"));
    store.SetStartStoryLabel("Zaz005", true);
    EXPECT_EQ(store.storyData().nextStoryLabel, "Zaz005");
    EXPECT_TRUE(log.Contains("Save completed : Story"));
}

// The seam the web API layer fills.
class ServerInUse : public UserDataServer {
public:
    bool isUseAPI() const override { return true; }
    void PostCores(std::vector<std::pair<SaveDataType, base::Json>> records,
                   OnSuccess onSuccess) override {
        posted = std::move(records);
        // Answering within the call lets the test check the callback as soon as PostUserData
        // returns, without waiting.
        onSuccess(base::Json::object());
    }
    void ReferToDatabase(const UserSaveData::UserData& user) override { identity = user; }

    std::vector<std::pair<SaveDataType, base::Json>> posted;
    UserSaveData::UserData identity;
};

TEST_F(UserDataManagerOperationsTest, WithTheServerInUseOnlyDeviceCategoriesAreLocal) {
    ServerInUse server;
    UserDataManager& store = Start(TestSaveSettings(false), &server);
    for (SaveDataType local : {SaveDataType::User, SaveDataType::Transfer, SaveDataType::Time,
                               SaveDataType::Config, SaveDataType::DebugSetting}) {
        EXPECT_TRUE(store.isLocalSaveData(local));
        EXPECT_TRUE(std::filesystem::exists(run.FileOf(local)));
    }
    for (SaveDataType remote : {SaveDataType::Name, SaveDataType::Story, SaveDataType::Item,
                                SaveDataType::Unlock, SaveDataType::Coin}) {
        EXPECT_FALSE(store.isLocalSaveData(remote));
        EXPECT_FALSE(std::filesystem::exists(run.FileOf(remote)));
    }
    // True here means that no write failed, not that a file was written: Story is kept by the
    // server, so no write was due.
    EXPECT_TRUE(store.Save(SaveDataType::Story));
    EXPECT_FALSE(log.Contains("Save completed"));

    store.userData() = {"user-1", "key", "s1"};
    store.coinData().coin = 30;
    bool called = false;
    // DebugSetting lies outside the mirrored categories and None is no category, so two of the
    // four are dropped. Coin is listed before User, against their enum order, to show that the
    // caller's order is kept.
    const std::vector<SaveDataType> types = {SaveDataType::Coin, SaveDataType::DebugSetting,
                                             SaveDataType::User, SaveDataType::None};
    store.PostUserData(types, [&](const base::Json&) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains("Posted user data.", base::Log::Level::Info));
    ASSERT_EQ(server.posted.size(), 2u);
    EXPECT_EQ(server.posted[0].first, SaveDataType::Coin);
    EXPECT_EQ(base::DumpJson(server.posted[0].second), R"({"coin":30})");
    EXPECT_EQ(server.posted[1].first, SaveDataType::User);

    store.ReferToDatabase();
    EXPECT_EQ(server.identity, store.userData());
}

TEST_F(UserDataManagerOperationsTest, WithoutTheServerEverythingIsLocalAndNothingIsPosted) {
    UserDataManager& store = Start();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(store.isLocalSaveData(static_cast<SaveDataType>(i)));
    bool called = false;
    const std::vector<SaveDataType> types = {SaveDataType::Story};
    // Without a server the callback is never called, so work that must happen in either mode
    // cannot be placed in onSuccess.
    store.PostUserData(types, [&](const base::Json&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(store.GetCryptKeyForNovel(), "ZebraWhistle4Cup");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(UserDataManagerOperationsTest, RecordsTravelAsJsonBothWays) {
    UserDataManager& store = Start();
    auto json = base::ParseJson(R"({"coin":40})");
    ASSERT_TRUE(store.SetRecordFromJson(SaveDataType::Coin, *json));
    EXPECT_EQ(store.coinData().coin, 40);
    EXPECT_EQ(base::DumpJson(store.GetRecordJson(SaveDataType::Coin)), R"({"coin":40})");

    store.storyData().progress = 5;
    // Progress is given as a string where a number is needed. The record must still hold 5
    // afterwards, neither 6 nor a default, because a refused record replaces nothing.
    auto bad = base::ParseJson(R"({"progress":"6"})");
    EXPECT_FALSE(store.SetRecordFromJson(SaveDataType::Story, *bad));
    EXPECT_EQ(store.storyData().progress, 5);
    EXPECT_TRUE(log.Contains("Story record not applied", base::Log::Level::Error));
    EXPECT_FALSE(store.SetRecordFromJson(SaveDataType::None, *json));
    EXPECT_TRUE(store.GetRecordJson(SaveDataType::Num).is_null());
}

}  // namespace
}  // namespace game
