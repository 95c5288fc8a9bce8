// A writer's play with --watch: an edited sheet is checked and played again at the current
// label with the parameters kept; a sheet with problems shows them and changes nothing.

#include "game/story/ScenarioWatcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/story/WriterPlay.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using novel::testing_support::TemporaryFolder;

class ScenarioWatcherTest : public ::testing::Test {
protected:
    ScenarioWatcherTest() : player(std::make_unique<engine::VirtualClock>()) {
        engine::Application::SetFolders({(data.path() / "data").string(),
                                         (data.path() / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        fs::create_directories(folder.path() / "assets");
        Write("params.tsv", "Name\tType\tDefault\nvisits\tint\t0\n");
        Write("main.tsv", Sheet("Hello."));
    }
    static std::string Sheet(const std::string& second) {
        return "Command\tArg1\tText\n*Start\nParam\tvisits = visits + 1\n\t\tFirst page.\n*Next\n"
               "\t\t" + second + " Visits: {visits}\n\t\tLast page.\n";
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / name, std::ios::trunc) << text;
        // A new time, even within the file system's resolution.
        fs::last_write_time(folder.path() / name,
                            fs::file_time_type::clock::now() + std::chrono::seconds(++m_bumps));
    }
    void Frames(double seconds) { player.RunFor(seconds); }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = player.sceneManager().FindObject("Novel/" + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string Body() { return Find("Canvas/MessageWindow/Body").GetComponent<engine::ui::Text>()->text(); }

    base::CapturingLogSink log;
    TemporaryFolder data;
    TemporaryFolder folder;
    engine::Player player;
    int m_bumps = 0;
};

TEST_F(ScenarioWatcherTest, AnEditedSheetPlaysAgainAtTheCurrentLabelAndABrokenOneIsShown) {
    WriterPlayOptions options;
    options.folder = folder.path();
    options.label = "Start";
    options.watch = true;
    ASSERT_TRUE(StartWriterPlay(player, options, nullptr, nullptr).ok());
    Frames(2);
    EXPECT_EQ(Body(), "First page.");
    // Read on into the second label.
    player.sceneManager().FindObjectOfType<ScenarioWatcher>()->m_engine->OnInput();
    Frames(2);
    EXPECT_EQ(Body(), "Hello. Visits: 1");

    Write("main.tsv", Sheet("Hello again."));
    Frames(2);
    EXPECT_EQ(Body(), "Hello again. Visits: 1") << log.Joined();
    EXPECT_FALSE(Find("Canvas/WatchOverlay").activeSelf());

    // A mistake: the play goes on as it was, and the overlay names the place.
    Write("main.tsv", Sheet("Broken {nobody}."));
    Frames(2);
    EXPECT_EQ(Body(), "Hello again. Visits: 1");
    ASSERT_TRUE(Find("Canvas/WatchOverlay").activeSelf());
    const std::string lines =
        Find("Canvas/WatchOverlay/Lines").GetComponent<engine::ui::Text>()->text();
    EXPECT_NE(lines.find("main.tsv:6"), std::string::npos) << lines;
    EXPECT_NE(lines.find("nobody"), std::string::npos) << lines;

    // Mended, it plays again and the overlay goes.
    Write("main.tsv", Sheet("Mended."));
    Frames(2);
    EXPECT_EQ(Body(), "Mended. Visits: 1");
    EXPECT_FALSE(Find("Canvas/WatchOverlay").activeSelf());
}

}  // namespace
}  // namespace game
