/*
 * Runs the text table manager in a player against a copied content folder and checks lookups,
 * computed keys, merging, warnings and the shipped texts themselves. Most cases let Start() build
 * a scene from their settings, then query the manager and the captured log. The last test needs no
 * player: it reads the master tables from the source tree and compares their keys with the
 * Japanese texts.
 */
#include "game/External/TextTableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/Json.h"
#include "base/JsonReader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/External/TextTableUtility.h"

namespace External {
namespace {

using base::Log;
using engine::SystemLanguage;
using game::AppDefine;

class TextTableManagerTest : public testing::Test {
protected:
    TextTableManagerTest() : player(std::make_unique<engine::VirtualClock>()) {
        // Process id and test name keep the folders of parallel runs apart.
        folder = std::filesystem::temp_directory_path() /
                 ("tobirune-text-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "text");
        // A copy lets tests add their own assets without touching the source tree.
        std::filesystem::copy(std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content/text",
                              folder / "text",
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        // The third folder is the one LoadAsset reads from, so "text/ja.json" resolves to the copy
        // made above.
        engine::Application::SetFolders(
            {(folder / "data").string(), (folder / "cache").string(), folder.string()});
    }
    ~TextTableManagerTest() override { std::filesystem::remove_all(folder); }

    TextTableManager& Start(std::vector<TextTableManager::Setting> settings) {
        player.sceneManager().RegisterScene("System", [settings](engine::Scene& scene) {
            // The settings are assigned while the scene is built, because Initialize() runs once
            // and converts whatever they hold at that moment.
            scene.CreateRoot("TextTableManager").AddComponent<TextTableManager>().settings =
                settings;
        });
        player.Start("System");
        return *TextTableManager::instance();
    }

    // Writes to the top of the folder, so a setting lists the file by its bare name. Call it
    // before Start(), which reads the assets.
    void WriteAsset(const std::string& name, const std::string& json) {
        std::ofstream(folder / name) << json;
    }

    std::filesystem::path folder;
    engine::Player player;
    base::CapturingLogSink log;
};

const std::vector<TextTableManager::Setting> ShippedSettings = {
    {SystemLanguage::Japanese, {"text/ja.json"}},
    {SystemLanguage::ChineseSimplified, {"text/zh-Hans.json"}}};

struct StoryNumCase {
    int progress;
    const char* expected;
};

TEST_F(TextTableManagerTest, StoryNumbersCountHalfChapters) {
    Start(ShippedSettings);
    // Odd values are the former half and even ones the latter: 1 gives (1+1)/2 = 1 and 2 gives 3/2
    // = 1. 35 and 36 would be chapter 18 but are the two endings; 37 follows the rule again with
    // 38/2 = 19.
    for (const StoryNumCase& c :
         {StoryNumCase{0, "プロローグ"}, StoryNumCase{1, "第1話 前編"},
          StoryNumCase{2, "第1話 後編"}, StoryNumCase{35, "エンディング・獣の章"},
          StoryNumCase{36, "エンディング・人の章"}, StoryNumCase{37, "第19話 前編"}}) {
        EXPECT_EQ(TextTableUtility::GetStoryNum(c.progress), c.expected) << c.progress;
    }
}

TEST_F(TextTableManagerTest, ComputedKeysForSpeechAndNames) {
    Start(ShippedSettings);
    EXPECT_TRUE(TextTableUtility::GetMyPageSpeech(AppDefine::CharaId::Diruvo,
                                                  AppDefine::CharaState::Human, 4));
    EXPECT_EQ(TextTableUtility::GetCharacterName(AppDefine::CharaId::Rudizu), "ルディズ");
    // Drops earlier entries so that the check below sees only what the next call logs.
    log.Clear();
    // Id 7 is refused before any lookup, hence no "Not found" warning.
    EXPECT_FALSE(TextTableUtility::GetMyPageSpeech(static_cast<AppDefine::CharaId>(7),
                                                   AppDefine::CharaState::Human, 1));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TextTableManagerTest, FirstAssetWinsForARepeatedKey) {
    WriteAsset("a.json", R"({"tables":[{"key":"K","value":"first"}]})");
    WriteAsset("b.json", R"({"tables":[{"key":"K","value":"second"},{"key":"L","value":"l"}]})");
    TextTableManager& manager = Start({{SystemLanguage::Japanese, {"a.json", "b.json"}}});
    EXPECT_EQ(manager.GetText("K"), "first");
    EXPECT_EQ(manager.GetText("L"), "l");
}

TEST_F(TextTableManagerTest, MissingLanguageKeyOrAssetIsANamedWarningAndNothing) {
    // The key is a number and the value is absent, so parsing rejects the whole asset.
    WriteAsset("broken.json", R"({"tables":[{"key":1}]})");
    TextTableManager& manager =
        Start({{SystemLanguage::Japanese, {"text/ja.json", "missing.json", "broken.json"}}});
    EXPECT_TRUE(log.Contains("missing.json", Log::Level::Error));
    EXPECT_TRUE(log.Contains("broken.json", Log::Level::Error));
    EXPECT_FALSE(manager.GetText(SystemLanguage::Korean, "Name-1"));
    EXPECT_TRUE(log.Contains("Not found : language = Korean", Log::Level::Warning));
    EXPECT_FALSE(manager.GetText("No-Such-Key"));
    EXPECT_TRUE(log.Contains("Not found : key = No-Such-Key", Log::Level::Warning));
    EXPECT_EQ(manager.GetText("Name-1"), "ディルヴォ");
}

TEST_F(TextTableManagerTest, NothingLoadedAnswersNothingSilently) {
    // Without settings no table is made, and GetText returns before it reaches a warning.
    TextTableManager& manager = Start({});
    log.Clear();
    EXPECT_FALSE(manager.GetText("Name-1"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TextTableManagerTest, BothLanguagesHoldTheSameKeys) {
    auto keysOf = [&](const char* file) {
        auto asset = TextTableSerialize::Load((folder / "text" / file).string());
        // ASSERT_TRUE can't be used in a lambda that returns a value.
        EXPECT_TRUE(asset) << file;
        std::set<std::string> keys;
        for (const auto& pair : asset->tables) {
            // GetText treats an empty text as missing, so shipping one would be like leaving out
            // the key.
            EXPECT_FALSE(pair.value.empty()) << pair.key;
            keys.insert(pair.key);
        }
        return keys;
    };
    EXPECT_EQ(keysOf("ja.json"), keysOf("zh-Hans.json"));
}

}  // namespace
}  // namespace External

namespace External {
namespace {

// Every text key a master table names has a text.
TEST(TextTableContentTest, EveryKeyTheTablesNameHasAText) {
    const std::filesystem::path content = std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content";
    auto japanese = TextTableSerialize::Load((content / "text/ja.json").string());
    ASSERT_TRUE(japanese);
    std::set<std::string> keys;
    for (const auto& pair : japanese->tables) keys.insert(pair.key);
    size_t checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(content / "tables")) {
        std::ifstream stream(file.path());
        std::stringstream text;
        text << stream.rdbuf();
        auto rows = base::ParseJson(text.str(), file.path().string());
        ASSERT_TRUE(rows) << file.path();
        for (const auto& row : *rows) {
            for (const char* member :
                 {"nameTextKey", "explainTextKey", "name", "explain", "textId"}) {
                const auto key = base::JsonReader::Find<std::string>(row, member);
                // Only values with a hyphen are taken as text keys; absent members and other
                // values are skipped.
                if (!key || key->find('-') == std::string::npos) continue;
                EXPECT_TRUE(keys.count(*key)) << file.path().filename() << ": " << *key;
                ++checked;
            }
        }
    }
    // Guards against passing with next to nothing checked, for example after the members are
    // renamed.
    EXPECT_GT(checked, 30u);
}

}  // namespace
}  // namespace External
