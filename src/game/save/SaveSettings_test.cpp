/*
 * Checks SaveSettings from three sides: the sample file, a text with nearly everything left out,
 * and a table of texts that must be refused. The table runs through one parameterised test that
 * looks at the wording of the error as well as the failure, so a changed message in
 * SaveSettings.cpp can break a case here. The refused key strings share a marker word, which lets
 * the test show that a message does not quote them.
 */
#include "game/save/SaveSettings.h"

#include <gtest/gtest.h>

#include "game/External/CryptUtil.h"

namespace game {
namespace {

TEST(SaveSettingsTest, TheSampleSettingsEncryptEveryCategory) {
    // TOBIRUNE_SOURCE_DIR has to be a string literal, because it is joined to the path by literal
    // concatenation.
    auto settings = SaveSettings::LoadFile(TOBIRUNE_SOURCE_DIR "/content/config/save.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    EXPECT_FALSE(settings->filePath.empty());
    EXPECT_FALSE(settings->fileName.empty());
    // Stricter than Validate, which would accept an empty key too.
    for (const auto& key : settings->cryptKeys) EXPECT_TRUE(External::CryptUtil::IsValidKey(key));
    EXPECT_EQ(settings->novelKey, "ZebraWhistle4Cup");
    EXPECT_EQ(settings->saveDataFirstType, SaveDataType::User);
    EXPECT_EQ(settings->saveDataLastType, SaveDataType::Story);
    EXPECT_EQ(settings->defaultConfigData, UserSaveData::ConfigData{});
    // The names a new player finds in the name dialog.
    EXPECT_EQ(settings->defaultNameData.heroineName, "ユイ");
    EXPECT_EQ(settings->defaultNameData.userName, "ユーザー");
}

TEST(SaveSettingsTest, MembersLeftOutKeepTheirDefaults) {
    auto settings =
        SaveSettings::Parse(R"({"defaults":{"Story":{"nextStoryLabel":"Prologue"}}})", "save.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    EXPECT_EQ(settings->novelKey, SaveSettings::DefaultNovelKey);
    for (const auto& key : settings->cryptKeys) EXPECT_TRUE(key.empty());
    EXPECT_EQ(settings->defaultStoryData.nextStoryLabel, "Prologue");
    // Story was given without favorability, so 50 comes from the record itself.
    EXPECT_EQ(settings->defaultStoryData.favorability, 50);
}

struct RefusedCase {
    const char* name;
    const char* text;
    // Text that the error message must contain.
    const char* reason;
};

class RefusedSettingsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettingsTest, NamesTheProblemButNeverTheKey) {
    auto settings = SaveSettings::Parse(GetParam().text, "save.json");
    ASSERT_FALSE(settings.ok());
    const std::string& message = settings.error().message;
    EXPECT_NE(message.find("save.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(message.find("SecretKeyText"), std::string::npos) << message;
}

// Builds a list of ten keys with third at index 2, the Name category. The argument is raw JSON
// inside a string literal, so a string key brings its own escaped quotes, and "16" without them
// becomes a number.
#define TEN_KEYS(third) "{\"cryptKeys\":[\"\",\"\"," third ",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}"

// Key15 is the 13-character marker plus "15", one character short of a valid key. Case names
// become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedSettingsTest,
    ::testing::Values(
        RefusedCase{"Key15", TEN_KEYS("\"SecretKeyText15\""), "cryptKeys[2] (Name)"},
        RefusedCase{"Key24", TEN_KEYS("\"SecretKeyText-24-chars!!\""), "it has 24"},
        RefusedCase{"Key32", TEN_KEYS("\"SecretKeyText-32-characters-long\""), "it has 32"},
        RefusedCase{"KeyNotAscii", TEN_KEYS("\"SecretKeyText\xC3\xA9\""), "16 ASCII"},
        RefusedCase{"KeyNotString", TEN_KEYS("16"), "must be a string"},
        RefusedCase{"NineKeys", R"({"cryptKeys":["","","","","","","","",""]})", "ten strings"},
        RefusedCase{"NovelKey", R"({"novelKey":"SecretKeyText"})", "novelKey"},
        RefusedCase{"AbsoluteFolder", R"({"filePath":"/etc"})", "filePath"},
        RefusedCase{"ClimbingFolder", R"({"filePath":"Save/../../x"})", "filePath"},
        RefusedCase{"SlashInPrefix", R"({"fileName":"a/b"})", "fileName"},
        RefusedCase{"UnknownCategory", R"({"saveDataLastType":"Stories"})", "Stories"},
        RefusedCase{"RangeBackwards", R"({"saveDataFirstType":"Story","saveDataLastType":"User"})",
                    "comes after"},
        RefusedCase{"BadDefault", R"({"defaults":{"Config":{"bgm":{"volume":"5"}}}})",
                    "defaults.Config"},
        RefusedCase{"NotJson", "{", "save.json"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
