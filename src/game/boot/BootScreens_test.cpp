// Draws the boot as a player meets it — the logos, the title, the terms, the name dialog and
// the download progress — into PNG files under the build folder (screens/boot-*.png), so a
// person can look at them. The whole game runs headless against the real server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/define/SceneId.h"
#include "game/download/DownloadProgressController.h"
#include "game/testing/BootTestWorld.h"

namespace game {
namespace {

namespace fs = std::filesystem;
namespace paths = testing::boot_paths;
using testing::BootTestWorld;

class BootScreensTest : public ::testing::Test {
protected:
    BootScreensTest() : folder(testing::TestFolder("boot-screens")), world(folder) {
        fs::create_directories(Shots());
    }
    ~BootScreensTest() override {
        world.Quit();
        fs::remove_all(folder);
    }

    static fs::path Shots() { return fs::path(TOBIRUNE_BINARY_DIR) / "screens"; }
    void Shoot(const std::string& name) {
        const auto path = Shots() / ("boot-" + name + ".png");
        ASSERT_TRUE(world.host->SaveScreenshot(path.string())) << name;
        EXPECT_GT(fs::file_size(path), 1000u) << name;
    }

    fs::path folder;
    BootTestWorld world;
};

TEST_F(BootScreensTest, DrawsTheLogosTitleTermsNamesAndDownload) {
    world.Launch();
    // Each logo fully shown: 0.75 s fade-in, 2.5 s shown, 0.75 s fade-out, 0.25 s pause.
    world.Frames(90);
    Shoot("logo-studio");
    world.Frames(255);
    Shoot("logo-team");
    ASSERT_TRUE(world.WaitForTitle());
    Shoot("title");
    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::TermsDialog));
    Shoot("terms");
    world.Click(paths::Agree);
    ASSERT_TRUE(world.WaitForDialog(paths::NameDialog));
    Shoot("names");
    world.ConfirmNames("ユキ", "はる");
    ASSERT_TRUE(world.WaitForLeaving(SceneId::Prologue));

    world.PostStory(true, 3);
    world.Launch();
    ASSERT_TRUE(world.WaitForTitle());
    Shoot("title-registered");
    world.Click(paths::Start);
    ASSERT_TRUE(world.WaitForDialog(paths::OkCancel));
    Shoot("download-question");
    world.Click(paths::OkCancelOk);
    bool shot = false;
    ASSERT_TRUE(world.RunUntil([&] {
        auto* progress =
            world.host->player().sceneManager().FindObjectOfType<DownloadProgressController>();
        if (!shot && progress && progress->isDisp() && progress->progress() > 0.0f) {
            Shoot("download-progress");
            shot = true;
        }
        return !world.Find("Boot/BootController");
    }));
    EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace game
