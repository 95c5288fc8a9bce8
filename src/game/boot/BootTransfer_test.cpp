// Moving an account between two data folders (two devices) through the title's transfer
// dialog, with the whole game headless against the real server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/define/SceneId.h"
#include "game/testing/BootTestWorld.h"

namespace game {
namespace {

namespace paths = testing::boot_paths;
using testing::BootTestWorld;

class BootTransferTest : public ::testing::Test {
protected:
    BootTransferTest() : folder(testing::TestFolder("boot-transfer")), world(folder) {}
    ~BootTransferTest() override {
        world.Quit();
        std::filesystem::remove_all(folder);
    }

    // A first launch on `device` through the terms and names into the prologue.
    void Register(const std::string& device, const std::string& heroine) {
        world.StartToNames(device);
        world.ConfirmNames(heroine, "はる");
        ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));
    }
    // Types the pair into the transfer dialog and confirms it, and that this device's account
    // (`ownSimpleId`) may be left behind.
    void Redeem(const std::string& simpleId, const std::string& code,
                const std::string& ownSimpleId) {
        world.Click(paths::DataTransfer);
        ASSERT_TRUE(world.WaitForDialog(paths::TransferDialog));
        world.Type(paths::TransferUserId, simpleId);
        world.Type(paths::TransferCode, code);
        world.Click(paths::TransferOk);
        ASSERT_TRUE(world.WaitForDialog(paths::OkCancel));
        EXPECT_EQ(world.TextOf(paths::OkCancelTitle),
                  world.Text("Common-DataTransferConfirmTitle"));
        EXPECT_NE(world.TextOf(paths::OkCancelMessage).find(ownSimpleId), std::string::npos);
        world.Click(paths::OkCancelOk);
        ASSERT_TRUE(world.WaitForDialog(paths::Ok));
    }
    std::map<std::string, std::string> DataFiles(const std::string& device) const {
        std::map<std::string, std::string> files;
        const auto root = folder / device / "data";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            files[std::filesystem::relative(entry.path(), root).string()] =
                BootTestWorld::ReadBytes(entry.path());
        }
        return files;
    }

    std::filesystem::path folder;
    BootTestWorld world;
};

TEST_F(BootTransferTest, ACodeFromDeviceARestoresItsAccountOnDeviceB) {
    Register("a", "ミナ");
    world.PostStory(true, 5);
    const UserSaveData::UserData userA = world.store().userData();
    const std::string codeA = world.store().transferData().code;
    ASSERT_FALSE(codeA.empty());

    Register("b", "ユキ");
    const UserSaveData::UserData userB = world.store().userData();
    // B has read on and unlocked something that A never did.
    world.store().unlockData().common = 7;
    world.PostStory(true, 2, {SaveDataType::Story, SaveDataType::Unlock});
    // B's next launch restores that into memory and stops at the bundle question, back at the
    // idle title.
    world.Launch("b");
    ASSERT_TRUE(world.WaitForTitle());
    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::OkCancel));
    world.Click(paths::OkCancelCancel);
    ASSERT_TRUE(world.WaitForTitle());
    ASSERT_EQ(world.store().unlockData().common, 7);

    // A wrong code: the refusal dialog, and not a byte of B's files changes.
    const auto before = DataFiles("b");
    Redeem(userA.simpleId, "WRONGCODE000", userB.simpleId);
    EXPECT_EQ(world.TextOf("System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/Message"),
              world.Text("Network-DataTransferResultFailed"));
    world.Click(paths::OkButton);
    ASSERT_TRUE(world.WaitForTitle());
    EXPECT_EQ(DataFiles("b"), before);
    EXPECT_EQ(world.store().userData().userId, userB.userId);

    // The right code: B becomes A, and the chain runs again with A's data.
    Redeem(userA.simpleId, codeA, userB.simpleId);
    EXPECT_EQ(world.TextOf("System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/Message"),
              world.Text("Network-DataTransferResultSucceeded"));
    world.Click(paths::OkButton);
    ASSERT_TRUE(world.RunUntil([&] { return world.DialogOpen(paths::OkCancel); }));
    EXPECT_EQ(world.TextOf(paths::OkCancelTitle), world.Text("Network-DownloadDataDialogTitle"));
    world.Click(paths::OkCancelOk);
    ASSERT_TRUE(world.WaitForLeaving(SceneId::OutGame));

    EXPECT_EQ(world.store().userData().userId, userA.userId);
    EXPECT_EQ(world.store().userData().simpleId, userA.simpleId);
    EXPECT_EQ(world.store().nameData().heroineName, "ミナ");
    EXPECT_EQ(world.store().storyData().progress, 5);
    // What only B had is gone from memory, so it can never be posted into A's account.
    EXPECT_EQ(world.store().unlockData().common, 0);
    // The server issued A a new code; the device holds that one.
    EXPECT_FALSE(world.store().transferData().code.empty());
    EXPECT_NE(world.store().transferData().code, codeA);
    // B's old names never reached A's account.
    EXPECT_EQ(world
                  .Query("SELECT value FROM cores WHERE user_id = '" + userA.userId +
                         "' AND second_key = 'Name'")
                  .find("ユキ"),
              std::string::npos);
    for (const std::string& secret : {codeA, userA.accessKey, world.store().userData().accessKey}) {
        EXPECT_FALSE(world.log.Contains(secret));
        EXPECT_EQ(world.ServerLog().find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace game
