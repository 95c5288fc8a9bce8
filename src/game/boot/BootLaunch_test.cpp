// The whole game, headless, against the real server on loopback: the first launch through the
// terms and names into the prologue, and what a returning player meets on later launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Json.h"
#include "base/Log.h"
#include "game/External/StringFormat.h"
#include "game/boot/BootController.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/define/AppDefine.h"
#include "game/define/SceneId.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/testing/BootTestWorld.h"
#include "game/ui/TransferController.h"

namespace game {
namespace {

namespace paths = testing::boot_paths;
using testing::BootTestWorld;

class BootLaunchTest : public ::testing::Test {
protected:
    BootLaunchTest() : folder(testing::TestFolder("boot-launch")), world(folder) {}
    ~BootLaunchTest() override {
        world.Quit();
        std::filesystem::remove_all(folder);
    }

    // Presses OK or Cancel of the question whose title is `titleKey`.
    void Answer(const char* titleKey, bool ok) {
        ASSERT_TRUE(world.RunUntil([&] {
            return world.DialogOpen(paths::OkCancel) &&
                   world.TextOf(paths::OkCancelTitle) == world.Text(titleKey);
        })) << titleKey;
        world.Click(ok ? paths::OkCancelOk : paths::OkCancelCancel);
    }

    std::filesystem::path folder;
    BootTestWorld world;
};

TEST_F(BootLaunchTest, FirstLaunchRegistersAfterTheTermsAndGoesToThePrologue) {
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    EXPECT_FALSE(world.IsActive("Boot/Canvas/UserID"));

    // Disagreeing leaves the idle title and no account; the terms come again.
    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::TermsDialog));
    EXPECT_FALSE(world.CanClick(paths::Start));
    EXPECT_FALSE(world.CanClick(paths::DataTransfer));
    EXPECT_FALSE(world.CanClick(paths::CacheClear));
    world.Click(paths::Disagree);
    ASSERT_TRUE(world.WaitForTitle());
    EXPECT_TRUE(world.CanClick(paths::DataTransfer));
    EXPECT_EQ(world.UserCount(), 0);

    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::TermsDialog));
    world.Click(paths::Agree);
    ASSERT_TRUE(world.WaitForDialog(paths::NameDialog));
    EXPECT_EQ(world.UserCount(), 1);
    // The shipped default names stand in the fields.
    EXPECT_EQ(world.TextOf(paths::HeroineName), "ユイ");

    // A name with a quote and a backslash round-trips through the server copy.
    world.ConfirmNames("  ミ\"ナ\\  ", "はる");
    ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));

    const UserSaveData::UserData user = world.store().userData();
    const UserSaveData::TransferData transfer = world.store().transferData();
    EXPECT_FALSE(user.accessKey.empty());
    EXPECT_EQ(transfer.userId, user.simpleId);
    EXPECT_FALSE(transfer.code.empty());
    // The two local identity files are written, and not in the clear: no JSON, and none of the
    // identity in them. (Ciphertext starts with any byte, '{' too, so the first byte says nothing.)
    for (SaveDataType type : {SaveDataType::User, SaveDataType::Transfer}) {
        const std::string bytes = BootTestWorld::ReadBytes(world.FileOf(type));
        ASSERT_FALSE(bytes.empty()) << SaveDataTypeName(type);
        EXPECT_FALSE(base::ParseJson(bytes).ok()) << SaveDataTypeName(type);
        for (const std::string& plain : {user.simpleId, user.accessKey, transfer.code}) {
            EXPECT_EQ(bytes.find(plain), std::string::npos) << SaveDataTypeName(type);
        }
    }
    EXPECT_EQ(world.Query("SELECT COUNT(*) FROM cores WHERE second_key = 'Name'"), "1");
    EXPECT_EQ(world.store().nameData().heroineName, "ミ\"ナ\\");

    // Neither secret reaches a log line, the game's or the server's.
    for (const std::string& secret : {user.accessKey, transfer.code}) {
        EXPECT_FALSE(world.log.Contains(secret));
        EXPECT_EQ(world.ServerLog().find(secret), std::string::npos);
    }

    // Quitting during the prologue: the next launch looks the player up, restores the names
    // from the server and asks for them again.
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    EXPECT_TRUE(world.IsActive("Boot/Canvas/UserID"));
    EXPECT_EQ(world.TextOf("Boot/Canvas/UserID/Text"), user.simpleId);
    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::NameDialog));
    EXPECT_EQ(world.TextOf(paths::HeroineName), "ミ\"ナ\\");
    EXPECT_EQ(world.TextOf(paths::UserName), "はる");
    EXPECT_EQ(world.UserCount(), 1);
}

TEST_F(BootLaunchTest, RefusedNamesAskAgainAndKeepTheChainGoing) {
    world.StartToNames();
    // Only spaces: refused, the dialog comes back.
    world.ConfirmNames("\u3000 ", "はる");
    ASSERT_TRUE(world.WaitForDialog(paths::Ok));
    EXPECT_EQ(world.TextOf(paths::OkTitle), world.Text("Common-RegistNameDialogInvalidTitle"));
    world.Click(paths::OkButton);
    ASSERT_TRUE(world.WaitForDialog(paths::NameDialog));
    EXPECT_EQ(world.Query("SELECT COUNT(*) FROM cores WHERE second_key = 'Name'"), "0");

    world.ConfirmNames("ユキ", "はる");
    ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));
    EXPECT_EQ(world.store().nameData().heroineName, "ユキ");
}

TEST_F(BootLaunchTest, ReturningPlayersGoToTheFirstChapterOrTheHubAfterTheBundles) {
    world.StartToNames();
    world.ConfirmNames("ユキ", "はる");
    ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));

    // Prologue seen, no chapter read: the bundle question, then the first chapter.
    world.PostStory(true, 0);
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    world.Click(paths::Start);
    Answer("Network-DownloadDataDialogTitle", false);
    // A cancelled question leaves the title with all its buttons.
    ASSERT_TRUE(world.WaitForTitle());
    EXPECT_TRUE(world.CanClick(paths::DataTransfer));
    EXPECT_TRUE(world.CanClick(paths::CacheClear));

    world.Click(paths::Start);
    ASSERT_TRUE(world.RunUntil([&] { return world.DialogOpen(paths::OkCancel); }));
    // The question names the size of every bundle in the map.
    EXPECT_GT(AssetBundleManager::GetDownloadAssetBundleSizeInByte(), 0);
    EXPECT_EQ(world.TextOf(paths::OkCancelMessage),
              External::StringFormat::Format(world.Text("Network-DownloadDataDialogMessageDesktop"),
                                             AssetBundleManager::GetDownloadAssetBundleSizeInMB()));
    Answer("Network-DownloadDataDialogTitle", true);
    ASSERT_TRUE(world.WaitForLeaving(SceneId::InGame));
    EXPECT_EQ(world.store().configData().resourceVersion, AppDefine::AssetBundleVersion);

    // In the story: no question any more, straight to the hub.
    world.PostStory(true, 3);
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    world.Click(paths::Start);
    bool asked = false;
    ASSERT_TRUE(world.RunUntil([&] {
        asked = asked || world.DialogOpen(paths::OkCancel);
        return !world.Find("Boot/BootController") && SceneController::instance().isDone();
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(SceneController::instance().requestedSceneId(), SceneId::OutGame);
    // The hub shows the transfer pair the chain fetched.
    ASSERT_TRUE(world.RunUntil([&] {
        return world.host->player().sceneManager().FindObjectOfType<TransferController>();
    }));
    auto* transfer = world.host->player().sceneManager().FindObjectOfType<TransferController>();
    std::string shownId;
    auto subscription = transfer->OnChangeUserIdAsObservable().Subscribe(
        [&](const std::string& id) { shownId = id; });
    world.Frames(2);
    EXPECT_EQ(shownId, world.store().userData().simpleId);
}

TEST_F(BootLaunchTest, CacheClearForgetsTheDownloadSoTheQuestionComesAgain) {
    world.StartToNames();
    world.ConfirmNames("ユキ", "はる");
    ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));
    world.PostStory(true, 3);
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    world.Click(paths::Start);
    Answer("Network-DownloadDataDialogTitle", true);
    ASSERT_TRUE(world.WaitForLeaving(SceneId::OutGame));

    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    world.Click(paths::CacheClear);
    Answer("Common-CacheClearDialogTitle", true);
    ASSERT_TRUE(world.WaitForDialog(paths::Ok));
    EXPECT_EQ(world.TextOf("System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/Message"),
              world.Text("Common-CacheClearDialogFinish"));
    EXPECT_EQ(world.store().configData().resourceVersion, "");
    world.Click(paths::OkButton);
    ASSERT_TRUE(world.WaitForTitle());

    world.Click(paths::Start);
    Answer("Network-DownloadDataDialogTitle", true);
    ASSERT_TRUE(world.WaitForLeaving(SceneId::OutGame));
}

}  // namespace
}  // namespace game
