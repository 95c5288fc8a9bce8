// The game's endpoints against the real server on loopback.
#include <gtest/gtest.h>

#include "game/define/GameErrorCode.h"
#include "game/net/CoreData.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/CoreGetFirstKeyAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/net/api/ElementAddAPI.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/net/api/TransferGetAPI.h"
#include "game/net/api/TransferPostAPI.h"
#include "game/net/api/UserGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/net/api/VersionGetAPI.h"
#include "game/testing/LocalServer.h"
#include "game/testing/NetTestWorld.h"

namespace game {
namespace {

using testing::LocalServer;
using testing::NetTestWorld;

// Gives each test its own server, with its data in a test folder, and a game world connected to
// it. The tests therefore share no accounts, and one that needs an identity calls Register first.
class WebApiServerTest : public ::testing::Test {
protected:
    WebApiServerTest()
        : folder(testing::TestFolder("webapi")), server(folder / "server"), world(folder) {
        // The server's own CA file lets the client accept its certificate, which the system's
        // store would not vouch for.
        world.Connect(server.origin(), server.caFile());
    }
    ~WebApiServerTest() override { std::filesystem::remove_all(folder); }

    // Waits for the success callback, so the new identity is in Database on return; a second call
    // replaces it. A failed ASSERT leaves only this helper, not the test that called it.
    void Register() {
        bool registered = false;
        world.api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
        ASSERT_TRUE(world.Run(world.api().userRegist()->Request(), [&] { return registered; }));
    }

    // Must stay declared before server and world: members are built in order of declaration, and
    // both of the others take this path.
    std::filesystem::path folder;
    LocalServer server;
    NetTestWorld world;
};

TEST_F(WebApiServerTest, RegistersLooksUpAndAsksForTheAccessPointAndVersion) {
    // Checked first, so a server that did not start is reported as such and not as a failed
    // request.
    ASSERT_TRUE(server.ok());
    Register();
    const std::string userId = world.database().userId();
    EXPECT_FALSE(userId.empty());
    EXPECT_FALSE(world.database().simpleId().empty());
    EXPECT_GE(world.database().accessKey().size(), 16u);

    std::string lookedUp;
    // lookedUp starts empty and also serves as the sign that the answer has come.
    world.api().userGet()->onPostSuccess = [&](const UserGetAPI::Response& r) {
        lookedUp = r.user.userId;
    };
    ASSERT_TRUE(world.Run(world.api().userGet()->Request(), [&] { return !lookedUp.empty(); }));
    EXPECT_EQ(lookedUp, userId);

    std::string version;
    world.api().versionGet()->onPostSuccess = [&](const VersionGetAPI::Response& r) {
        // The version arrives in the member named access_point.
        version = r.access_point;
    };
    ASSERT_TRUE(world.Run(world.api().versionGet()->Request(), [&] { return !version.empty(); }));
    EXPECT_EQ(version, "1.0.0");
    // The version text must not have replaced the server address.
    EXPECT_EQ(BaseAPI::accessPoint(), server.origin());

    bool answered = false;
    world.api().accessPointGet()->onPostSuccess = [&](const auto&) { answered = true; };
    ASSERT_TRUE(world.Run(world.api().accessPointGet()->Request(), [&] { return answered; }));
    // A successful answer sets this flag; the server names its own origin, so the address below
    // stays the same.
    EXPECT_TRUE(world.api().accessPointGet()->initialize);
    EXPECT_EQ(BaseAPI::accessPoint(), server.origin());
}

TEST_F(WebApiServerTest, TransferMovesTheAccountToAnotherDevice) {
    Register();
    // Copied now, because the second registration overwrites the identity in Database.
    const wire::DbUser original{world.database().userId(), world.database().simpleId(),
                                world.database().accessKey()};
    std::string code;
    world.api().transferGet()->onPostSuccess = [&](const TransferGetAPI::Response& r) {
        code = r.transfer.code;
    };
    ASSERT_TRUE(world.Run(world.api().transferGet()->Request(), [&] { return !code.empty(); }));

    // The new device has an identity of its own.
    Register();
    ASSERT_NE(world.database().userId(), original.userId);
    bool moved = false;
    // The second account sends this request, using the simple id and code of the first.
    world.api().transferPost()->requestData = {original.simpleId, code};
    world.api().transferPost()->onPostSuccess = [&](const auto&) { moved = true; };
    ASSERT_TRUE(world.Run(world.api().transferPost()->Request(), [&] { return moved; }));
    // The answer's user has been stored, so Database names the first account again.
    EXPECT_EQ(world.database().userId(), original.userId);

    // A code works once.
    int refused = 0;
    // requestData is left alone, so the second post repeats the same simple id and the code
    // already used.
    world.api().transferPost()->SetOnPostFailed(
        [&](int result, const std::string&) { refused = result; });
    ASSERT_TRUE(world.Run(world.api().transferPost()->Request(), [&] { return refused != 0; }));
    // For a code of kind Pass the common dialog does not send the player back to the boot scene.
    EXPECT_EQ(ErrorCode::GetReturnType(refused), ErrorCode::ReturnType::Pass);
}

TEST_F(WebApiServerTest, CoreRecordsRoundTripJapaneseAndQuotedNames) {
    Register();
    base::Json name;
    name["userName"] = "ユーザー";
    // Quotes, a backslash and Japanese letters together would reveal a mistake in escaping or
    // encoding.
    name["heroineName"] = "Ai \"Rin\" \\ 凛";
    base::Json story;
    story["charaId"] = 2;
    story["nextStoryLabel"] = "ルディズ001";

    bool posted = false;
    world.api().corePost()->requestData.cores = {CorePostAPI::CreateCore("Name", name),
                                                 CorePostAPI::CreateCore("Story", story)};
    world.api().corePost()->onPostSuccess = [&](const auto&) { posted = true; };
    ASSERT_TRUE(world.Run(world.api().corePost()->Request(), [&] { return posted; }));

    // Boot-style read of the whole mirror.
    std::vector<wire::DbCore> cores;
    world.api().coreGetFirstKey()->onPostSuccess = [&](const CoreGetFirstKeyAPI::Response& r) {
        cores = r.cores;
    };
    ASSERT_TRUE(
        world.Run(world.api().coreGetFirstKey()->Request(), [&] { return !cores.empty(); }));
    // Both posted records and nothing else: the account is new, so no older ones can be present.
    ASSERT_EQ(cores.size(), 2u);
    for (const auto& core : cores) {
        // The stored value is not compared directly; the converter first turns it back into JSON
        // text.
        const auto json = base::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(core.value));
        ASSERT_TRUE(json) << core.value;
        // The second key picks the expected value, so the order of the records does not matter.
        // Comparing parsed values keeps spacing out of it.
        EXPECT_EQ(*json, core.secondKey == "Name" ? name : story);
    }

    // A search for one present and one absent key.
    bool searched = false;
    std::vector<wire::DbCore> found;
    // The second key was not posted above. The search must leave it out without failing.
    world.api().coreGet()->secondKeyList = {"Story", "IntervalTimePostTick"};
    world.api().coreGet()->onPostSuccess = [&](const CoreGetAPI::Response& r) {
        found = r.cores;
        // A flag of its own ends the wait, because an empty list would also be an answer.
        searched = true;
    };
    ASSERT_TRUE(world.Run(world.api().coreGet()->Request(), [&] { return searched; }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].secondKey, "Story");
}

TEST_F(WebApiServerTest, ServerTimeParses) {
    Register();
    base::Ticks time = 0;
    // This callback receives the time already parsed into ticks, and 0 stands for no answer yet.
    world.api().timeGet()->onPostSuccess = [&](base::Ticks t) { time = t; };
    ASSERT_TRUE(world.Run(world.api().timeGet()->Request(), [&] { return time != 0; }));
    // Within a day of the machine's local clock (the server answers in its local zone).
    EXPECT_LT(std::abs(time - base::LocalNowTicks()), base::TicksPerDay);
}

TEST_F(WebApiServerTest, NoLogLineHoldsTheAccessKeyOrTransferCode) {
    Register();
    std::string code;
    world.api().transferGet()->onPostSuccess = [&](const TransferGetAPI::Response& r) {
        code = r.transfer.code;
    };
    ASSERT_TRUE(world.Run(world.api().transferGet()->Request(), [&] { return !code.empty(); }));
    // The key and the code are put into core records, then posted and read back, so both secrets
    // cross the wire in each direction while the log is recording.
    base::Json user;
    user["userId"] = world.database().userId();
    user["accessKey"] = world.database().accessKey();
    user["simpleId"] = world.database().simpleId();
    base::Json transfer;
    transfer["userId"] = world.database().userId();
    transfer["code"] = code;
    bool read = false;
    // Records named User and Transfer, with the members userId, accessKey, simpleId and code, are
    // what the log has to mask.
    world.api().corePost()->requestData.cores = {CorePostAPI::CreateCore("User", user),
                                                 CorePostAPI::CreateCore("Transfer", transfer)};
    world.api().corePost()->onPostSuccess = [&](const auto&) {};
    ASSERT_TRUE(world.Run(world.api().corePost()->Request()));
    world.api().coreGetFirstKey()->onPostSuccess = [&](const auto&) { read = true; };
    ASSERT_TRUE(world.Run(world.api().coreGetFirstKey()->Request(), [&] { return read; }));

    // All log lines are joined so that one search covers the whole run, registration and transfer
    // included.
    const std::string all = world.log.Joined();
    EXPECT_EQ(all.find(world.database().accessKey()), std::string::npos);
    EXPECT_EQ(all.find(code), std::string::npos);
    // Without this the test would also pass if no bodies were logged; it shows that the key's
    // member was written, with *** in place of its value.
    EXPECT_NE(all.find("\"accessKey\":\"***\""), std::string::npos);
}

}  // namespace
}  // namespace game
