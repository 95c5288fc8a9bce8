#include "novel/ui/NovelScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "novel/Engine.h"
#include "novel/ui/NovelView.h"

namespace novel::ui {
namespace {

const std::filesystem::path Demo =
    std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content" / "scenario" / "demo";

TEST(NovelSceneTest, PlaysTheDemoFolderWithoutComplaint) {
    base::CapturingLogSink log;
    engine::Player player(std::make_unique<engine::VirtualClock>());
    NovelView* view = nullptr;
    player.sceneManager().RegisterScene("Novel", [&](engine::Scene& scene) {
        NovelSceneOptions options;
        options.scenarioFolder = Demo;
        auto built = BuildNovelScene(scene, options);
        ASSERT_TRUE(built.ok()) << built.error().message;
        view = *built;
    });
    ASSERT_NE(player.Start("Novel"), nullptr);
    ASSERT_NE(view, nullptr);
    player.RunFor(6);
    EXPECT_EQ(view->engine().page().text().rfind("The road ended at a wooden gate", 0), 0u)
        << view->engine().page().text();
    EXPECT_NE(view->engine().graphics().Find("Bg"), nullptr);
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
    EXPECT_FALSE(log.Contains("", base::Log::Level::Warning)) << log.Joined();
    player.sceneManager().UnloadAll();
}

TEST(NovelSceneTest, AFolderWithoutSheetsIsRefused) {
    // Per process: other build folders may run this test at the same moment.
    const auto empty = std::filesystem::temp_directory_path() /
                       ("tobirune-novel-ui-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    for (const auto& folder : {empty, empty / "missing"}) {
        engine::Scene scene("Novel");
        NovelSceneOptions options;
        options.scenarioFolder = folder;
        auto built = BuildNovelScene(scene, options);
        ASSERT_FALSE(built.ok());
        EXPECT_NE(built.error().message.find(folder.string()), std::string::npos)
            << built.error().message;
        EXPECT_TRUE(scene.roots().empty());
    }
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace novel::ui
