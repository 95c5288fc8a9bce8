/*
 * Exercises the save store end to end on real files: what a start writes, what a later start reads
 * back, and how it behaves when files, keys or the write itself go wrong. Most tests share one
 * pattern. A run is started with test settings, records are changed in memory and saved, then a
 * second start on the same folder shows what reached the disk. Captured log lines and raw file
 * bytes are checked beside the records, and the openssl command serves as an independent reader of
 * the encryption. Each start yields a new store, so expectations after it go through the newly
 * returned reference.
 */
#include "game/save/UserDataManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "base/Log.h"
#include "game/External/SaveDataUtil.h"
#include "game/testing/SaveStoreTesting.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::SaveStoreRun;
using testing::TemporaryApplication;
using testing::TestSaveSettings;
using CharaId = AppDefine::CharaId;

// Gives two lowercase digits per byte, high half first, so 0x3a becomes "3a" and a 16-byte key
// becomes the 32 digits that openssl takes for -K and -iv.
std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    // The loop variable is unsigned so that bytes from 0x80 up shift to an index of 8 to 15 and
    // not to a negative one.
    for (unsigned char c : bytes) {
        text.push_back(Digits[c >> 4]);
        text.push_back(Digits[c & 0x0f]);
    }
    return text;
}

// Decrypts a save file with the openssl command: the first 16 bytes are the IV.
std::string OpenSslDecrypt(const fs::path& file, const std::string& key) {
    const std::string bytes = TemporaryApplication::ReadFile(file);
    // The smallest encrypted file is 32 bytes: the 16-byte IV and one cipher block, since padding
    // fills a block even for very short text.
    EXPECT_GE(bytes.size(), 32u);
    const fs::path cipherText = file.string() + ".ciphertext";
    // openssl gets the IV on the command line, so its input file must hold the cipher text alone.
    TemporaryApplication::WriteFile(cipherText, bytes.substr(16));
    const std::string command = "openssl enc -d -aes-128-cbc -K " + Hex(key) + " -iv " +
                                Hex(bytes.substr(0, 16)) + " -in '" + cipherText.string() + "'";
    std::string plain;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) plain.append(buffer, got);
        // A wrong key or damaged padding normally makes openssl exit with a non-zero status, which
        // is reported here and not only as a text mismatch in the caller.
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    fs::remove(cipherText);
    return plain;
}

// Gives every test its own run and log capture.
class UserDataManagerTest : public ::testing::Test {
protected:
    ~UserDataManagerTest() override {
        // The flag is static and outlives the test. Clearing it here covers a test that leaves
        // early through a failed ASSERT while the flag is set, which would otherwise make saves in
        // later tests fail.
        External::SaveDataUtil::SetStopBeforeRenameForTesting(false);
    }

    SaveStoreRun run;
    base::CapturingLogSink log;
};

TEST_F(UserDataManagerTest, FirstStartWritesEveryCategoryAsOpensslReadsIt) {
    const SaveSettings settings = TestSaveSettings(true);
    UserDataManager& store = run.Start(settings);
    EXPECT_TRUE(store.hasStorage());
    // Categories are numbered from 0 up to Num, so a category added before Num is covered without
    // a change here.
    for (int i = 0; i < static_cast<int>(SaveDataType::Num); ++i) {
        const auto type = static_cast<SaveDataType>(i);
        const std::string name(SaveDataTypeName(type));
        EXPECT_TRUE(log.Contains("Save completed : " + name, base::Log::Level::Info)) << name;
        // This one is an ASSERT because the steps below open these files.
        ASSERT_TRUE(fs::exists(run.FileOf(type))) << name;
    }
    // The item record starts with one entry per item row.
    EXPECT_EQ(OpenSslDecrypt(run.FileOf(SaveDataType::Item), settings.cryptKeys[5]),
              R"({"list":[{"itemId":1,"num":0},{"itemId":2,"num":0},{"itemId":3,"num":0},)"
              R"({"itemId":4,"num":0},{"itemId":5,"num":0},{"itemId":6,"num":0},)"
              R"({"itemId":7,"num":0}]})");

    store.storyData().charaId = CharaId::Rudizu;
    store.storyData().nextStoryLabel = "Rudizu003";
    store.nameData().heroineName = "ヒロイン";
    ASSERT_TRUE(store.Save(SaveDataType::Story));
    ASSERT_TRUE(store.Save(SaveDataType::Name));
    // The key index is the category's number: 2 for Name, 3 for Story, 5 for Item. The expected
    // text is the record's own JSON, so the file must hold that and nothing more.
    EXPECT_EQ(OpenSslDecrypt(run.FileOf(SaveDataType::Story), settings.cryptKeys[3]),
              base::DumpJson(store.storyData().ToJson()));
    EXPECT_EQ(OpenSslDecrypt(run.FileOf(SaveDataType::Name), settings.cryptKeys[2]),
              base::DumpJson(store.nameData().ToJson()));

    // A new run reads back what the last one wrote.
    log.Clear();
    UserDataManager& again = run.Start(settings);
    EXPECT_TRUE(log.Contains("Load completed : Story", base::Log::Level::Info));
    // A start saves only what it has to create. Once the files exist, loading them must not write
    // them again.
    EXPECT_FALSE(log.Contains("Save completed"));
    EXPECT_EQ(again.storyData().nextStoryLabel, "Rudizu003");
    EXPECT_EQ(again.startStoryLabel(), "Rudizu003");
    EXPECT_EQ(again.nameData().heroineName, "ヒロイン");
}

// The Coin record stays the same between the two writes, so the lengths must match and a
// difference in the bytes can come only from the IV. In CBC mode a new IV changes the cipher text
// as well, so the whole file is compared too.
TEST_F(UserDataManagerTest, EachWriteDrawsAFreshIv) {
    UserDataManager& store = run.Start(TestSaveSettings(true));
    const std::string first = TemporaryApplication::ReadFile(run.FileOf(SaveDataType::Coin));
    ASSERT_TRUE(store.Save(SaveDataType::Coin));
    const std::string second = TemporaryApplication::ReadFile(run.FileOf(SaveDataType::Coin));
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
    EXPECT_NE(first, second);
}

TEST_F(UserDataManagerTest, AnEmptyKeyWritesPlainJsonWithoutByteOrderMark) {
    SaveSettings settings = TestSaveSettings(true);
    settings.cryptKeys[static_cast<int>(SaveDataType::Config)] = "";
    UserDataManager& store = run.Start(settings);
    store.configData().resourceVersion = "1.0";
    ASSERT_TRUE(store.Save(SaveDataType::Config));
    // The comparison is byte for byte, so it also fixes the key order, the lack of spaces and the
    // absence of leading bytes. Only resourceVersion was set; the rest are starting values, with
    // charaState 2 standing for Human.
    EXPECT_EQ(TemporaryApplication::ReadFile(run.FileOf(SaveDataType::Config)),
              R"({"resourceVersion":"1.0","notice":true,"bgm":{"volume":5,"mute":false},)"
              R"("se":{"volume":5,"mute":false},"voice":{"volume":5,"mute":false},)"
              R"("charaState":2})");
    EXPECT_EQ(run.Start(settings).configData().resourceVersion, "1.0");
}

// One way to damage a Story file. The name becomes part of the test's name, so it must be unique
// and made of letters and digits. corrupt receives the good file's bytes and returns what to write
// in their place, and logged is text the warning must contain.
struct UnreadableCase {
    const char* name;
    std::function<std::string(const std::string& goodFile)> corrupt;
    const char* logged;
};

// Joins the fixture's run and log with the case parameter, which TEST_P reads through GetParam.
class UnreadableFileTest : public UserDataManagerTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, KeepsTheRecordAndKeepsTheFileAsideOnce) {
    SaveSettings settings = TestSaveSettings(true);
    // The prefix of the case name selects the settings for Story, whose key is entry 3. Renaming a
    // case can therefore change what it tests.
    if (std::string(GetParam().name).starts_with("Plain")) settings.cryptKeys[3] = "";
    UserDataManager& store = run.Start(settings);
    EXPECT_TRUE(store.TakeSetAsideFiles().empty());
    const fs::path file = run.FileOf(SaveDataType::Story);
    const std::string bad = GetParam().corrupt(TemporaryApplication::ReadFile(file));
    TemporaryApplication::WriteFile(file, bad);

    // Found unreadable, the file goes aside at once, in one line that says why.
    store.storyData().progress = 7;
    // Clearing the log after the first start makes the count of "unreadable" below cover this one
    // Load.
    log.Clear();
    store.Load(SaveDataType::Story);
    // The file was written with progress 0, so 7 can only be the value in memory: a failed load
    // must leave the record untouched.
    EXPECT_EQ(store.storyData().progress, 7);
    const fs::path aside = file.string() + ".unreadable";
    EXPECT_EQ(TemporaryApplication::ReadFile(aside), bad);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(log.Count("unreadable"), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains(GetParam().logged, base::Log::Level::Warning)) << log.Joined();
    EXPECT_FALSE(log.Contains("Load completed : Story"));
    // The player is told once.
    EXPECT_EQ(store.TakeSetAsideFiles(), std::vector<std::string>{aside.string()});
    // Taking the list also empties it, so a second call returns nothing.
    EXPECT_TRUE(store.TakeSetAsideFiles().empty());

    // Moving the bad file away frees its name, so the record kept in memory can be saved there and
    // read by the next run.
    ASSERT_TRUE(store.Save(SaveDataType::Story));
    EXPECT_EQ(run.Start(settings).storyData().progress, 7);

    // A new run meeting an unreadable file starts from the defaults and keeps it aside at start,
    // without losing the earlier one; the run after that has nothing to say about it.
    TemporaryApplication::WriteFile(file, bad);
    log.Clear();
    UserDataManager& third = run.Start(settings);
    // Unlike the Load above, a new run has no earlier record to keep, so progress is back at 0.
    EXPECT_EQ(third.storyData().progress, 0);
    // The name ending in ".unreadable" is already taken by the first bad file, so the second gets
    // a number and both survive.
    EXPECT_EQ(TemporaryApplication::ReadFile(file.string() + ".unreadable.2"), bad);
    EXPECT_EQ(TemporaryApplication::ReadFile(aside), bad);
    EXPECT_EQ(third.TakeSetAsideFiles().size(), 1u);
    log.Clear();
    UserDataManager& fourth = run.Start(settings);
    EXPECT_TRUE(fourth.TakeSetAsideFiles().empty());
    EXPECT_FALSE(log.Contains("unreadable")) << log.Joined();
}

// Each case aims at a different stage of reading. Truncated keeps 40 bytes, which is the 16-byte
// IV and 24 bytes of cipher text, not a whole number of 16-byte blocks. PlainNotJson stops inside
// a string, and PlainWrongType is valid JSON with text where progress needs a number.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"ShorterThanTheKey", [](const std::string&) { return std::string("{}"); },
                       "is shorter than its key"},
        UnreadableCase{"Empty", [](const std::string&) { return std::string(); },
                       "is shorter than its key"},
        UnreadableCase{"Truncated", [](const std::string& good) { return good.substr(0, 40); },
                       "test_StoryData"},
        // The IV's first byte turns the first plain byte, '{', into '!'.
        UnreadableCase{"FlippedIvByte",
                       [](const std::string& good) {
                           std::string bad = good;
                           // CBC XORs the IV into the first block only, and 0x7b ^ 0x5a is 0x21.
                           // The padding sits in a later block and stays valid, so decryption
                           // succeeds and the JSON parser has to catch the damage.
                           bad[0] = static_cast<char>(bad[0] ^ 0x5a);
                           return bad;
                       },
                       "malformed JSON"},
        UnreadableCase{"PlainNotJson", [](const std::string&) { return std::string("{\"chara"); },
                       "test_StoryData"},
        UnreadableCase{"PlainWrongType",
                       [](const std::string&) { return std::string(R"({"progress":"3"})"); },
                       "progress"}),
    [](const auto& info) { return std::string(info.param.name); });

// New bytes go to a temporary file that is then renamed over the old one, so stopping between the
// two steps must leave the previous save whole.
TEST_F(UserDataManagerTest, ACrashBeforeTheRenameLeavesTheOldSave) {
    const SaveSettings settings = TestSaveSettings(true);
    UserDataManager& store = run.Start(settings);
    store.storyData().progress = 3;
    ASSERT_TRUE(store.Save(SaveDataType::Story));
    const std::string before = TemporaryApplication::ReadFile(run.FileOf(SaveDataType::Story));

    store.storyData().progress = 9;
    External::SaveDataUtil::SetStopBeforeRenameForTesting(true);
    log.Clear();
    EXPECT_FALSE(store.Save(SaveDataType::Story));
    EXPECT_FALSE(log.Contains("Save completed"));
    // Cleared before the next start, so that run's saves can finish.
    External::SaveDataUtil::SetStopBeforeRenameForTesting(false);
    EXPECT_EQ(TemporaryApplication::ReadFile(run.FileOf(SaveDataType::Story)), before);
    // The next run reads the old save; the left-over temporary file is harmless.
    EXPECT_EQ(run.Start(settings).storyData().progress, 3);
    // The start above made a new store, so the current one is fetched again through instance().
    UserDataManager& after = *UserDataManager::instance();
    after.storyData().progress = 10;
    // A full save must still work with the earlier temporary file left behind.
    ASSERT_TRUE(after.Save(SaveDataType::Story));
    EXPECT_EQ(run.Start(settings).storyData().progress, 10);
}

TEST_F(UserDataManagerTest, RefusedSettingsReadAndWriteNothing) {
    // No Configure: the store reads the content folder's settings.
    run.Stop();
    TemporaryApplication own;
    // The list has one entry for each of the ten categories. The first has 16 + 8 = 24 characters,
    // and this one bad entry is enough to refuse the settings as a whole.
    own.WriteContent("config/save.json", R"({"filePath":"SaveData","fileName":"test",
        "cryptKeys":["0123456789abcdef01234567","","","","","","","","",""]})");
    testing::SystemScene system([](engine::Scene& scene) {
        scene.CreateRoot("UserDataManager").AddComponent<UserDataManager>();
    });
    UserDataManager* store = UserDataManager::instance();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->hasStorage());
    EXPECT_TRUE(log.Contains("cryptKeys[0] (User) must be empty or 16 ASCII characters, it has 24",
                             base::Log::Level::Error))
        << log.Joined();
    // Save reports failure and must not create the folder either, while the records still hold
    // their starting values.
    EXPECT_FALSE(store->Save(SaveDataType::Story));
    EXPECT_FALSE(fs::exists(own.data() / "SaveData"));
    EXPECT_EQ(store->nameData().userName, "ユーザー");
}

TEST_F(UserDataManagerTest, NeverLogsTheAccessKeyOrTheTransferCode) {
    UserDataManager& store = run.Start(TestSaveSettings(true));
    store.userData() = {"user-1", "secret-access-key", "12345"};
    store.transferData() = {"user-1", "TRANSFER-CODE-9"};
    // Saving everything and starting again takes both secrets through the write and the read path.
    // The log is not cleared in between, so the checks below cover both.
    store.SaveByCategory(UserDataManager::AccsessCategory::All);
    run.Start(TestSaveSettings(true));
    EXPECT_TRUE(UserDataManager::instance()->IsRegisteredUser());
    EXPECT_FALSE(log.Contains("secret-access-key"));
    EXPECT_FALSE(log.Contains("TRANSFER-CODE-9"));
}

// Files written by an earlier build, with TestSaveSettings(true)'s keys: the cipher may be
// rebuilt, but what players already have on disk must keep loading.
TEST_F(UserDataManagerTest, LoadsSaveFilesWrittenByAnEarlierBuild) {
    // No start has happened yet, so the folder is made by hand, and the files must be in place
    // before Start for it to load them.
    const fs::path folder = run.app().data() / "SaveData";
    fs::create_directories(folder);
    for (SaveDataType type : {SaveDataType::Story, SaveDataType::Name}) {
        fs::copy_file(
            fs::path(TOBIRUNE_SOURCE_DIR "/src/game/save/testdata") / run.FileOf(type).filename(),
            run.FileOf(type));
    }
    // These expectations match the stored files and differ from the starting values, such as 73
    // against a favorability of 50. Regenerating the files with current code would defeat the
    // test.
    UserDataManager& store = run.Start(TestSaveSettings(true));
    EXPECT_TRUE(log.Contains("Load completed : Story", base::Log::Level::Info)) << log.Joined();
    EXPECT_TRUE(log.Contains("Load completed : Name", base::Log::Level::Info)) << log.Joined();
    EXPECT_EQ(store.storyData().charaId, CharaId::Rudizu);
    EXPECT_EQ(store.storyData().favorability, 73);
    EXPECT_EQ(store.storyData().nextStoryLabel, "Rudizu003");
    EXPECT_EQ(store.nameData().heroineName, "ヒロイン");
    // At 27 bytes this name cannot fit in one 16-byte block, so reading it depends on correct
    // chaining between blocks.
    EXPECT_EQ(store.nameData().userName, "Player Name, 16+ bytes long");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Checks the key length for settings passed in by code, where the test above reads them from a
// content file. 32 bytes would suit AES-256, but only 16 are accepted here, and one bad key leaves
// every category without storage.
TEST(ConfiguredSettingsTest, AKeyOfTheWrongLengthIsRefusedAtStart) {
    base::CapturingLogSink log;
    SaveStoreRun run;
    SaveSettings settings = TestSaveSettings(true);
    settings.cryptKeys[4] = std::string(32, 'k');
    UserDataManager& store = run.Start(settings);
    EXPECT_FALSE(store.hasStorage());
    EXPECT_TRUE(log.Contains("cryptKeys[4] (Time) must be empty or 16 ASCII characters, it has 32",
                             base::Log::Level::Error));
    EXPECT_FALSE(std::filesystem::exists(run.app().data() / "SaveData"));
}

}  // namespace
}  // namespace game
