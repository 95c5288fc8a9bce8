/*
 * Checks the JSON form of the save records from both ends. One parameterised test dumps a record
 * and compares the exact text, with a table holding each record once in its starting state or
 * filled in, several of them both ways. The remaining tests go the other way: RoundTrip dumps,
 * parses and reads a record back for an equality check, and further tests feed in JSON with
 * missing fields or wrong shapes. SomeUnlocks supplies the same filled unlock record to the table,
 * the round trip and the indexer test.
 */
#include "game/save/UserSaveData.h"

#include <gtest/gtest.h>

#include <functional>

namespace game::UserSaveData {
namespace {

// One row of the table. The record is built inside make, so construction and ToJson run within the
// test body.
struct RecordCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<base::Json()> make;
    const char* expected;
};

class RecordJsonTest : public ::testing::TestWithParam<RecordCase> {};

// The comparison covers the whole text, so a reordered key, an added space or a renamed field
// fails even though the JSON would still mean the same.
TEST_P(RecordJsonTest, WritesFieldsInOrderCompactly) {
    EXPECT_EQ(base::DumpJson(GetParam().make()), GetParam().expected);
}

// Braces fill still, ending, stamp in that order, so diruvo = {1, 2, 4} is written as still 1,
// ending 2, stamp 4. The differing numbers make swapped characters or swapped fields show up.
UnlockData SomeUnlocks() {
    UnlockData unlock;
    unlock.common = 3;
    unlock.tutorial = 1;
    unlock.diruvo = {1, 2, 4};
    unlock.rudizu = {8, 1, 16};
    unlock.zaz.ending = 3;
    return unlock;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordJsonTest,
    ::testing::Values(
        RecordCase{"User", [] { return UserData{}.ToJson(); },
                   R"({"userId":"","accessKey":"","simpleId":""})"},
        RecordCase{"Transfer",
                   [] {
                       return TransferData{"u1", "CODE"}.ToJson();
                   },
                   R"({"userId":"u1","code":"CODE"})"},
        RecordCase{"Name", [] { return NameData{}.ToJson(); },
                   "{\"userName\":\"\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC\","
                   "\"heroineName\":\"vuz\"}"},
        RecordCase{"Story", [] { return StoryData{}.ToJson(); },
                   R"({"charaId":0,"favorability":50,"progress":0,"nextStoryLabel":"",)"
                   R"("isAfterCheckedEnding":false,"isCheckedPrologue":false})"},
        RecordCase{
            "StoryPlayed",
            [] {
                // The character enum is written as its number: Zaz becomes 3.
                return StoryData{AppDefine::CharaId::Zaz, 71, 36, "Zaz019", true, true}.ToJson();
            },
            R"({"charaId":3,"favorability":71,"progress":36,"nextStoryLabel":"Zaz019",)"
            R"("isAfterCheckedEnding":true,"isCheckedPrologue":true})"},
        RecordCase{"Time", [] { return TimeData{}.ToJson(); },
                   R"({"intervalTime":0,"remainTime":0,"lastAccessDate":0,"carryOverTime":0})"},
        RecordCase{"TimeLongTicks",
                   [] {
                       // 639012345678901234 lies above 2^53, beyond which a double cannot hold
                       // each integer, so a detour through floating point would change the last
                       // digits and fail this row.
                       return TimeData{43200000, 86400000, 639012345678901234, 5}.ToJson();
                   },
                   R"({"intervalTime":43200000,"remainTime":86400000,)"
                   R"("lastAccessDate":639012345678901234,"carryOverTime":5})"},
        RecordCase{"ItemEmpty", [] { return ItemData{}.ToJson(); }, R"({"list":[]})"},
        RecordCase{"Item",
                   [] {
                       return ItemData{{{1, 0}, {7, 2}}}.ToJson();
                   },
                   R"({"list":[{"itemId":1,"num":0},{"itemId":7,"num":2}]})"},
        RecordCase{"Unlock", [] { return UnlockData{}.ToJson(); },
                   R"({"common":0,"tutorial":0,"rudizu":{"still":0,"ending":0,"stamp":0},)"
                   R"("diruvo":{"still":0,"ending":0,"stamp":0},)"
                   R"("zaz":{"still":0,"ending":0,"stamp":0}})"},
        RecordCase{"UnlockSet", [] { return SomeUnlocks().ToJson(); },
                   R"({"common":3,"tutorial":1,"rudizu":{"still":8,"ending":1,"stamp":16},)"
                   R"("diruvo":{"still":1,"ending":2,"stamp":4},)"
                   R"("zaz":{"still":0,"ending":3,"stamp":0}})"},
        RecordCase{"Config", [] { return ConfigData{}.ToJson(); },
                   R"({"resourceVersion":"","notice":true,"bgm":{"volume":5,"mute":false},)"
                   R"("se":{"volume":5,"mute":false},"voice":{"volume":5,"mute":false},)"
                   R"("charaState":2})"},
        RecordCase{"Coin", [] { return CoinData{}.ToJson(); }, R"({"coin":0})"},
        RecordCase{"DebugSetting", [] { return DebugSettingData{}.ToJson(); },
                   R"({"isReadOfNotWait":false,"isEnableAPI":true,"isDispLog":true})"},
        RecordCase{"EscapedText",
                   [] {
                       // A quote, a backslash and a newline must each come out as a two-character
                       // escape.
                       return UserData{"a\"b", "c\\d", "e\nf"}.ToJson();
                   },
                   R"({"userId":"a\"b","accessKey":"c\\d","simpleId":"e\nf"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through text, not just through the Json value, so the writer and the parser are covered
// too. A failed read reports its message and yields a default record. EXPECT is used because
// GoogleTest's ASSERT macros cannot be used in a function that returns a value.
template <typename Record>
Record RoundTrip(const Record& record) {
    auto text = base::DumpJson(record.ToJson());
    auto json = base::ParseJson(text);
    EXPECT_TRUE(json.ok());
    auto back = Record::FromJson(*json);
    EXPECT_TRUE(back.ok()) << back.error().message;
    return back.ok() ? *back : Record{};
}

// The expected records stand in extra parentheses because the preprocessor would otherwise split
// the macro's arguments at the commas inside the braces.
TEST(UserSaveDataTest, EveryRecordReadsBackWhatItWrote) {
    EXPECT_EQ(RoundTrip(UserData{"u", "k", "s"}), (UserData{"u", "k", "s"}));
    EXPECT_EQ(RoundTrip(TransferData{"u", "c"}), (TransferData{"u", "c"}));
    EXPECT_EQ(RoundTrip(NameData{"名前", "ヒロイン"}), (NameData{"名前", "ヒロイン"}));
    const StoryData story{AppDefine::CharaId::Rudizu, 12, 35, "Rudizu018", true, false};
    EXPECT_EQ(RoundTrip(story), story);
    const TimeData time{1, 2, 637000000000000000, 4};
    EXPECT_EQ(RoundTrip(time), time);
    const ItemData items{{{1, 3}, {2, 0}}};
    EXPECT_EQ(RoundTrip(items), items);
    EXPECT_EQ(RoundTrip(SomeUnlocks()), SomeUnlocks());
    // The changed fields differ from their starting values (voice is {0, true} against 5 and
    // false), so a reader that skipped one would return the default and fail.
    ConfigData config;
    config.resourceVersion = "1.0";
    config.voice = {0, true};
    config.charaState = AppDefine::CharaState::Beast;
    EXPECT_EQ(RoundTrip(config), config);
    EXPECT_EQ(RoundTrip(CoinData{250}), CoinData{250});
    // Each flag is the opposite of its starting value, for the same reason.
    EXPECT_EQ(RoundTrip(DebugSettingData{true, false, false}),
              (DebugSettingData{true, false, false}));
}

TEST(UserSaveDataTest, MissingFieldsKeepTheirStartingValues) {
    // bgm is present but lacks volume, so defaults must also hold inside a nested object: mute is
    // read and volume stays at DefaultVolume.
    auto config = ConfigData::FromJson(*base::ParseJson(R"({"bgm":{"mute":true}})"));
    ASSERT_TRUE(config.ok());
    EXPECT_TRUE(config->bgm.mute);
    EXPECT_EQ(config->bgm.volume, ConfigData::Setting::DefaultVolume);
    EXPECT_TRUE(config->notice);
    EXPECT_EQ(config->charaState, AppDefine::CharaState::Human);
    auto name = NameData::FromJson(base::Json::object());
    ASSERT_TRUE(name.ok());
    EXPECT_EQ(name->heroineName, "vuz");
}

TEST(UserSaveDataTest, WrongShapesAreRefusedWithTheField) {
    // Gives an empty string for a successful read. Searching that for a field name finds nothing,
    // so the checks below also fail when bad input is accepted.
    auto message = [](auto result) { return result.ok() ? std::string() : result.error().message; };
    // Numbers are not converted from other types: the string "50" is refused here, true for a
    // count and 1.5 for a whole number further down.
    EXPECT_NE(message(StoryData::FromJson(*base::ParseJson(R"({"favorability":"50"})")))
                  .find("favorability"),
              std::string::npos);
    // One bad element, the 3, refuses the whole list, and the error names the list.
    EXPECT_NE(
        message(ItemData::FromJson(*base::ParseJson(R"({"list":[{"itemId":1},3]})"))).find("list"),
        std::string::npos);
    EXPECT_NE(
        message(UnlockData::FromJson(*base::ParseJson(R"({"zaz":{"still":true}})"))).find("still"),
        std::string::npos);
    EXPECT_NE(message(TimeData::FromJson(*base::ParseJson(R"({"lastAccessDate":1.5})")))
                  .find("lastAccessDate"),
              std::string::npos);
    // The root must be an object. An array or null is an error, whereas an empty object is
    // accepted and gives the defaults.
    EXPECT_FALSE(CoinData::FromJson(*base::ParseJson("[1]")).ok());
    EXPECT_FALSE(UserData::FromJson(*base::ParseJson("null")).ok());
}

// The beast value falls as favorability rises, 50 giving 50 and 100 giving 0, while the human
// value is 100 at 100. The indexer is compared by address because it must point into the record
// itself; None and Num have no entry and give null.
TEST(UserSaveDataTest, DerivedValuesAndTheCharacterIndexer) {
    StoryData story;
    EXPECT_EQ(story.favorabilityBeast(), 50);
    story.favorability = 100;
    EXPECT_EQ(story.favorabilityBeast(), 0);
    EXPECT_EQ(story.favorabilityHuman(), 100);

    UnlockData unlock = SomeUnlocks();
    EXPECT_EQ(unlock[AppDefine::CharaId::Diruvo], &unlock.diruvo);
    EXPECT_EQ(unlock[AppDefine::CharaId::Rudizu], &unlock.rudizu);
    EXPECT_EQ(unlock[AppDefine::CharaId::Zaz], &unlock.zaz);
    EXPECT_EQ(unlock[AppDefine::CharaId::None], nullptr);
    EXPECT_EQ(unlock[AppDefine::CharaId::Num], nullptr);
}

}  // namespace
}  // namespace game::UserSaveData
