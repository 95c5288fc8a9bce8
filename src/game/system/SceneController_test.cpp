/*
 * Checks the controller's pending state and its use of the bundle loader by running the
 * application through the fixture's player. Most tests start the System scene, wait for Boot and
 * then act on the controller.
 */
#include "game/system/SceneController.h"

#include <gtest/gtest.h>

#include "game/system/SystemController.h"
#include "game/testing/AppTestFixture.h"

namespace game {
namespace {

using testing::AppTest;

TEST_F(AppTest, IsDoneBeforeAnyOperation) {
    SceneController& scenes = SceneController::instance();
    EXPECT_TRUE(scenes.isDone());
    EXPECT_EQ(scenes.progress(), 0.0f);
    EXPECT_FALSE(scenes.isRequested());
    EXPECT_EQ(scenes.currentScene(), nullptr);
}

// A finished load drops its operation and progress falls back to 0, but a finished unload stays
// recorded, so progress reads 1 here.
TEST_F(AppTest, UnloadKeepsTheDoneOperation) {
    player.Start("System");
    player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
    SceneController& scenes = SceneController::instance();
    scenes.Unload(SceneId::Boot);
    EXPECT_FALSE(scenes.isDone());
    player.RunUntil([&] { return scenes.isDone(); }, 10);
    EXPECT_EQ(scenes.progress(), 1.0f);
    EXPECT_EQ(scenes.currentScene(), nullptr);
    EXPECT_EQ(log.Count("Unloaded : Scenes/Boot"), 1u);
}

// A refused unload returns before m_asyncOperation is assigned, so isDone() stays true.
TEST_F(AppTest, UnloadOfAMissingSceneWarnsAndLeavesNothingPending) {
    player.Start("System");
    player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
    SceneController& scenes = SceneController::instance();
    scenes.Unload(SceneId::PhotoShoot);
    EXPECT_TRUE(scenes.isDone());
    EXPECT_TRUE(log.Contains("PhotoShoot is not loaded", base::Log::Level::Warning));
}

// Scenes listed in the asset path table go through the bundle loader first.
class RecordingBundleLoader : public SceneBundleLoader {
public:
    engine::Routine CoLoadSceneBundle(std::string assetPath,
                                      std::function<void(const std::string&)>) override {
        loaded.push_back(assetPath);
        co_await engine::NextFrame();
    }
    void UnloadAllLoadedBundles() override { ++releases; }
    std::vector<std::string> loaded;
    int releases = 0;
};

TEST_F(AppTest, ListedScenesLoadTheirBundleFirst) {
    RecordingBundleLoader bundles;
    ResourceLoader::instance().SetBundleLoader(&bundles);
    // Only OutGame has a path; Boot gets nullopt, so its load must leave the recorded list empty.
    ResourceLoader::instance().SetAssetPathLookup(
        [](std::string_view key) -> std::optional<std::string> {
            if (key == "OutGame") return "scenes/outgame";
            return std::nullopt;
        });
    player.Start("System");
    player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
    EXPECT_TRUE(bundles.loaded.empty());
    SystemController::instance()->GotoOutGame();
    EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("OutGame"); }, 20));
    // Lets Load resume after the completion handler and make its own release: two for Boot plus
    // two for OutGame gives four.
    player.RunFrames(1);
    EXPECT_EQ(bundles.loaded, std::vector<std::string>{"scenes/outgame"});
    // Released when the load completes and again when the load routine ends.
    EXPECT_EQ(bundles.releases, 2 + 2);
    // The loader is a local object, so the singleton's pointer to it is cleared before it goes out
    // of scope.
    ResourceLoader::instance().SetBundleLoader(nullptr);
}

}  // namespace
}  // namespace game
