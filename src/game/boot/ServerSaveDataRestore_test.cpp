/*
 * Drives the boot-time restore with records built the way the server returns them, then checks the
 * store, the saved file, the log and the interval timer. Each test takes a record's JSON from the
 * store, wraps it with Core, hands the list to ApplyServerSaveData and reads the results through
 * the fixture's world.
 */
#include "game/boot/ServerSaveDataRestore.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using testing::TimerFolder;
using testing::TimerWorld;

// A record as the server sends it back: its JSON text inside a JSON string literal.
wire::DbCore Core(const std::string& secondKey, const base::Json& record) {
    // Dumped twice on purpose: the inner dump gives the record's text, the outer one quotes it, so
    // {"a":1} travels as "{\"a\":1}".
    return {"user", secondKey, base::DumpJson(base::Json(base::DumpJson(record)))};
}

class ServerSaveDataRestoreTest : public ::testing::Test {
protected:
    // Declared before the world, which is built from its path and is therefore destroyed first.
    TimerFolder folder{"restore"};
    TimerWorld world{folder.path()};
};

TEST_F(ServerSaveDataRestoreTest, ReplacesOnlyTheCategoriesTheServerSends) {
    UserDataManager& store = world.store();
    // Name and Unlock are not in the server's list below, so these values must come through
    // untouched.
    store.nameData().heroineName = "ローカル";
    store.unlockData().common = 3;
    // The server's copies, made as the store writes records.
    const UserSaveData::StoryData local = store.storyData();
    store.storyData().isCheckedPrologue = true;
    store.storyData().progress = 4;
    store.storyData().nextStoryLabel = "Diruvo005";
    const base::Json serverStory = store.GetRecordJson(SaveDataType::Story);
    // Puts the local story back, so that progress 4 can later come only from the restore; the time
    // record gets the same treatment with 1234 and 0.
    store.storyData() = local;
    store.timeData().intervalTime = 1234;
    const base::Json serverTime = store.GetRecordJson(SaveDataType::Time);
    store.timeData().intervalTime = 0;

    const std::vector<wire::DbCore> cores = {Core("Story", serverStory), Core("Time", serverTime)};
    ApplyServerSaveData(cores);

    EXPECT_EQ(store.storyData().progress, 4);
    EXPECT_TRUE(store.storyData().isCheckedPrologue);
    EXPECT_EQ(store.startStoryLabel(), "Diruvo005");
    EXPECT_EQ(store.timeData().intervalTime, 1234);
    EXPECT_EQ(store.nameData().heroineName, "ローカル");
    EXPECT_EQ(store.unlockData().common, 3);
    // Saved at once.
    bool ok = false;
    auto file = store.GetSaveData<UserSaveData::StoryData>(SaveDataType::Story, "", ok);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->progress, 4);
}

TEST_F(ServerSaveDataRestoreTest, OtherKeysAreLoggedAndTheStartDateGoesToTheTimer) {
    UserDataManager& store = world.store();
    store.userData().userId = "mine";
    base::Json stranger = store.GetRecordJson(SaveDataType::User);
    // The foreign id would show up in the store if the User record were taken over.
    stranger["userId"] = "someone-else";
    // Of these five records only the start date has an effect. The last one has the right key but
    // wraps a plain string instead of an object.
    const std::vector<wire::DbCore> cores = {
        Core("User", stranger),
        Core("Config", store.GetRecordJson(SaveDataType::Config)),
        Core("IntervalTimePostTick", {{"lastPostDateTicks", 639079524000000000}}),
        Core("story", store.GetRecordJson(SaveDataType::Story)),
        Core("Story", base::Json("not a record")),
    };
    ApplyServerSaveData(cores);

    EXPECT_TRUE(world.log.Contains("Serverunmanaged data = User", base::Log::Level::Warning));
    EXPECT_TRUE(world.log.Contains("Serverunmanaged data = Config", base::Log::Level::Warning));
    EXPECT_EQ(store.userData().userId, "mine");
    // The start date is both logged as unknown and passed to the timer, so the warning does not
    // mean that the value was lost.
    EXPECT_TRUE(world.log.Contains("Unknown SaveData Type = IntervalTimePostTick",
                                   base::Log::Level::Warning));
    EXPECT_EQ(world.timer().intervalTimePostTick().lastPostDateTicks, 639079524000000000);
    // The key is matched exactly.
    EXPECT_TRUE(world.log.Contains("Unknown SaveData Type = story", base::Log::Level::Warning));
    // A value that is no record leaves the story as it was.
    EXPECT_FALSE(store.storyData().isCheckedPrologue);
}

}  // namespace
}  // namespace game
