// The boot against servers in other states: a newer or odd app version, and maintenance in the
// middle of the chain. The whole game runs headless against the real server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/define/SceneId.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"
#include "game/testing/BootTestWorld.h"

namespace game {
namespace {

namespace paths = testing::boot_paths;
using testing::BootTestWorld;
using testing::LocalServer;

struct VersionCase {
    const char* name;
    const char* serverVersion;
    bool updateDialog;
    bool errorLogged;
};

class BootVersionTest : public ::testing::TestWithParam<VersionCase> {};

// The application is 1.0.0; only a strictly newer server version stops the chain.
TEST_P(BootVersionTest, OnlyANewerServerVersionStopsAtTheUpdateDialog) {
    const VersionCase c = GetParam();
    const auto folder = testing::TestFolder("boot-version");
    {
        BootTestWorld world(folder, {"--latest-app-version", c.serverVersion});
        world.Launch();
        ASSERT_TRUE(world.WaitForTitle());
        world.Click(paths::Start);
        ASSERT_TRUE(world.RunUntil(
            [&] { return world.DialogOpen(paths::Ok) || world.DialogOpen(paths::TermsDialog); }));
        EXPECT_EQ(world.DialogOpen(paths::Ok), c.updateDialog);
        EXPECT_EQ(
            world.log.Contains("VersionComparative Exception caught.", base::Log::Level::Error),
            c.errorLogged);
        if (c.updateDialog) {
            EXPECT_EQ(world.TextOf(paths::OkTitle), world.Text("Network-UpdateDialogTitle"));
            // A dead end: after OK nothing goes on and no account is made.
            world.Click(paths::OkButton);
            world.Frames(120);
            EXPECT_FALSE(world.DialogOpen(paths::TermsDialog));
            EXPECT_FALSE(world.CanClick(paths::Start));
            EXPECT_EQ(world.UserCount(), 0);
        }
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Versions, BootVersionTest,
                         ::testing::Values(VersionCase{"Newer", "1.0.1", true, false},
                                           VersionCase{"Same", "1.0.0", false, false},
                                           VersionCase{"TwoParts", "1.0", false, false},
                                           VersionCase{"Empty", "", false, false},
                                           VersionCase{"Letters", "abc", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

void SetMaintenance(const LocalServer& server, bool on) {
    ASSERT_EQ(LocalServer::RunTool(
                  {"admin", "--db", server.databaseUrl(), "maintenance", on ? "on" : "off"}),
              0);
    // Instances read the setting at most 100 ms late.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

// The server writes its access log a tenth of a second late.
std::string SettledServerLog(const BootTestWorld& world) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return world.ServerLog();
}

size_t CountOf(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Maintenance begins while the terms are open: the registration is refused with the
// maintenance dialog, which the player can press even with a busy overlay up, and the title is
// idle again; the server clock is not asked every frame meanwhile.
TEST(BootMaintenanceTest, MaintenanceDuringTheChainShowsAPressableDialogAndLeavesTheTitleIdle) {
    const auto folder = testing::TestFolder("boot-maintenance");
    {
        BootTestWorld world(folder);
        world.Launch();
        ASSERT_TRUE(world.WaitForTitle());
        world.Click(paths::Start);
        ASSERT_TRUE(world.WaitForDialog(paths::TermsDialog));
        SetMaintenance(world.server, true);
        // The player was away meanwhile: the server time held so far is dropped, and every
        // refresh is refused from now on.
        TimerManager::instance()->SaveSuspendDate();
        TimerManager::instance()->AddTimeSuspend();
        const size_t timeAsksBefore = CountOf(SettledServerLog(world), "/time");
        world.Click(paths::Agree);
        ASSERT_TRUE(world.WaitForDialog(paths::Ok));
        EXPECT_EQ(world.TextOf(paths::OkTitle), world.Text("Network-MaintenanceCaption"));

        // Ten seconds of frames with the server refusing everything.
        world.Frames(600);
        const size_t timeAsks = CountOf(SettledServerLog(world), "/time") - timeAsksBefore;
        EXPECT_GE(timeAsks, 2u);
        EXPECT_LE(timeAsks, 6u);

        // A request elsewhere puts the busy overlay up: the dialog stays on top of it.
        Indicator::instance()->Disp();
        EXPECT_TRUE(world.Click(paths::OkButton));
        Indicator::instance()->Hide();
        ASSERT_TRUE(world.WaitForTitle());
        EXPECT_EQ(world.UserCount(), 0);

        SetMaintenance(world.server, false);
        world.Click(paths::Start);
        ASSERT_TRUE(world.WaitForDialog(paths::TermsDialog));
    }
    std::filesystem::remove_all(folder);
}

// The names go up in one post that the chain waits for: when the server refuses it, the chain
// stops at the idle title and the typed names are still there on the next start.
TEST(BootMaintenanceTest, ARefusedNamePostStopsAtTheTitleAndKeepsTheNames) {
    const auto folder = testing::TestFolder("boot-name-post");
    {
        BootTestWorld world(folder);
        world.StartToNames();
        SetMaintenance(world.server, true);
        world.ConfirmNames("ミナ", "はる");
        ASSERT_TRUE(world.WaitForDialog(paths::Ok));
        EXPECT_EQ(world.TextOf(paths::OkTitle), world.Text("Network-MaintenanceCaption"));
        world.Click(paths::OkButton);
        ASSERT_TRUE(world.WaitForTitle());
        EXPECT_TRUE(world.CanClick(paths::DataTransfer));

        SetMaintenance(world.server, false);
        world.Click(paths::Start);
        ASSERT_TRUE(world.WaitForDialog(paths::NameDialog));
        EXPECT_EQ(world.TextOf(paths::HeroineName), "ミナ");
        EXPECT_EQ(world.TextOf(paths::UserName), "はる");
        EXPECT_EQ(world.Query("SELECT COUNT(*) FROM cores WHERE second_key = 'Name'"), "0");
        world.Click(paths::NameOk);
        ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));
        EXPECT_EQ(world.Query("SELECT COUNT(*) FROM cores WHERE second_key = 'Name'"), "1");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
