// A desktop reader's keys in a writer's play: Space reads on, holding Ctrl fast-forwards, Escape
// and a right click hide the window and bring it back.

#include "game/story/StoryReaderInput.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/story/WriterPlay.h"
#include "novel/Engine.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using Key = engine::Key;
using Status = novel::UiManager::UiStatus;

// Plays a four-line scenario from a temporary folder through StartWriterPlay, so the keys travel
// the real path from the injected input through StoryReaderInput to the engine.
class StoryReaderInputTest : public ::testing::Test {
protected:
    StoryReaderInputTest() : player(std::make_unique<engine::VirtualClock>()) {
        engine::Application::SetFolders({(data.path() / "data").string(),
                                         (data.path() / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        std::ofstream(folder.path() / "main.tsv")
            << "Command\tText\n*Start\n\tOne.\n\tTwo.\n\tThree.\n\tFour.\n";
        WriterPlayOptions options;
        options.folder = folder.path();
        EXPECT_TRUE(StartWriterPlay(player, options, nullptr, &input).ok());
        // Three seconds let the play boot and "One." finish typing, which the test asserts first.
        Frames(3);
        engine = player.sceneManager().FindObjectOfType<StoryReaderInput>()->m_engine;
    }
    // The input's BeginFrame comes after the player's frame, so a key injected between two calls
    // still counts as just pressed in the first frame that sees it.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            player.RunFrame(1.0 / 60.0);
            input.BeginFrame();
        }
    }
    void Press(Key key) {
        input.InjectKeyDown(key);
        Frames(0.05);
        input.InjectKeyUp(key);
        Frames(0.05);
    }

    base::CapturingLogSink log;
    novel::testing_support::TemporaryFolder data;
    novel::testing_support::TemporaryFolder folder;
    // Declared before player and so destroyed after it: the reader component in the player's scene
    // borrows this pointer.
    engine::InputSystem input;
    engine::Player player;
    novel::Engine* engine = nullptr;
};

TEST_F(StoryReaderInputTest, KeysReadOnSkipAndHideTheWindow) {
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->page().text(), "One.");
    ASSERT_TRUE(engine->page().isTypingDone());
    engine->mutableConfig().textCharactersPerSecond = 10;  // "Two." types for 0.3 s
    Press(Key::Space);                                     // turns the page
    EXPECT_EQ(engine->page().text(), "Two.");
    // Press runs about 0.1 s, a third of the typing time, so the page is still being typed.
    EXPECT_FALSE(engine->page().isTypingDone());
    Press(Key::Space);  // finishes the typing
    EXPECT_TRUE(engine->page().isTypingDone());
    EXPECT_EQ(engine->page().text(), "Two.");

    // The typing is done here, so a stray tap from either key would turn to "Three." and show in
    // the text check.
    for (Key hide : {Key::Escape, Key::SecondaryClick}) {
        Press(hide);
        EXPECT_EQ(engine->ui().status(), Status::HideMessageWindow);
        Press(hide);
        EXPECT_EQ(engine->ui().status(), Status::Default);
        EXPECT_EQ(engine->page().text(), "Two.") << "bringing the window back turns no page";
    }

    // Fast forward stops by itself at unread text; let it run over everything here.
    engine->mutableConfig().isSkipReadOnly = false;
    // Held over a few frames rather than pressed, because the skip lasts only while Ctrl is down.
    input.InjectKeyDown(Key::LeftControl);
    Frames(0.05);
    EXPECT_TRUE(engine->isSkip());
    input.InjectKeyUp(Key::LeftControl);
    Frames(0.05);
    EXPECT_FALSE(engine->isSkip());
}

}  // namespace
}  // namespace game
