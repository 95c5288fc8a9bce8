/*
 * Runs driver scripts against a headless GameHost and checks what they do to the clocks, the frame
 * count, the pause state, the scene objects and the error messages. The fixture builds a host in
 * its own temporary folder for each test, runs a few frames, then hangs a PauseProbe on
 * System/Managers. Run parses a script and hands the commands to one DriverRunner, which works on
 * that host and prints to the stream out. Exact frame counts can be expected because headless
 * frames have a fixed length and time moves only when a command moves it.
 */
#include "engine/driver/DriverRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/app/GameHost.h"
#include "game/boot/BootController.h"
#include "game/system/Fade.h"

namespace game {
namespace {

using engine::DriverRunner;
using engine::ParseDriverScript;

// A readable, stable name for a case in test listings: letters and digits only.
inline std::string SafeName(std::string_view text) {
    // Works byte by byte, so "frames 1" becomes "frames_1" and a character of several UTF-8 bytes
    // becomes several underscores.
    std::string name;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    // An empty text still needs some name to be listed under.
    return name.empty() ? "empty" : name;
}

// Records the application's trips to the background.
class PauseProbe : public engine::Component {
public:
    // One entry for each notification, in order, so a test can check both how many came and which
    // came first.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Makes a labelled child some frames after it starts, as a list that fills itself does.
class LateLabel : public engine::Component {
public:
    int framesLeft = 30;
    void Update() override {
        // The count goes from 30 to 0 on the 30th update, which is the one that gets past this
        // line.
        if (framesLeft < 0 || --framesLeft > 0) return;
        // Below zero means done. Left at 0, the next update would count down to -1, pass the check
        // and make a second child.
        framesLeft = -1;
        gameObject().CreateChild("Late").AddComponent<engine::ui::Text>().SetText("here");
    }
};

// Shows an object after a number of frames, as a dialog or a choice comes up later.
class LateReveal : public engine::Component {
public:
    // Must be set before the countdown ends, since Update uses it without asking.
    engine::GameObject* target = nullptr;
    int framesLeft = 90;
    void Update() override {
        // The count stops at 0, so the object is shown once, on the 90th update, and hiding it
        // later is not undone.
        if (framesLeft > 0 && --framesLeft == 0) target->SetActive(true);
    }
};

class DriverRunnerTest : public testing::Test {
protected:
    DriverRunnerTest() {
        // Cases of a table are named "Test/N": one folder, not a folder in a folder left behind.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("tobirune-driver-" + std::to_string(::getpid()) + "-" + name);
        // A process id can come round again, so leftovers of an earlier run are cleared before the
        // host reads its data.
        std::filesystem::remove_all(folder);
        LaunchOptions options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.cacheDir = (folder / "cache").string();
        // The content comes from the source tree, while data and cache are written to the test's
        // own folder.
        options.contentDir = std::string(TOBIRUNE_SOURCE_DIR) + "/content";
        auto created = GameHost::Create(options);
        EXPECT_TRUE(created);
        host = std::move(*created);
        EXPECT_TRUE(host->Start());
        // System/Managers has to exist by the end of these frames, because the probe is attached
        // to it next.
        host->RunFrames(5);
        probe = &host->player()
                     .sceneManager()
                     .FindObject("System/Managers")
                     ->AddComponent<PauseProbe>();
        // Made after the probe, so what the probe records comes from the test's own commands.
        runnerStorage = std::make_unique<DriverRunner>(*host, out);
    }
    ~DriverRunnerTest() override {
        // The host goes before its folder is removed, as it may still use files there until then.
        host.reset();
        // The pause state belongs to the process and not to the host. A script that ends paused
        // would otherwise hand that state to the next test.
        engine::Application::SetPaused(false);
        std::filesystem::remove_all(folder);
    }

    // A script that doesn't parse gives its error before any command has run.
    base::Status Run(const std::string& script) {
        auto commands = ParseDriverScript(script);
        if (!commands) return commands.error();
        return runner().Run(*commands);
    }

    // Realtime measures elapsed time and Wall the date and time of day. The tests read both
    // because commands may move one without the other.
    double Realtime() { return host->player().clock().realtimeSeconds(); }
    base::Ticks Wall() { return host->player().clock().wallUtcTicks(); }

    // Declared first, so it captures from before the host is created until after the other members
    // are gone.
    base::CapturingLogSink log;
    std::filesystem::path folder;
    std::unique_ptr<GameHost> host;
    // Belongs to the System/Managers object, so it must not be used once the host is reset.
    PauseProbe* probe = nullptr;
    std::ostringstream out;
    std::unique_ptr<DriverRunner> runnerStorage;
    DriverRunner& runner() { return *runnerStorage; }
};

TEST_F(DriverRunnerTest, AwayPausesWhileBothClocksJump) {
    const double realtime = Realtime();
    const base::Ticks wall = Wall();
    const auto frame = engine::Time::frameCount();
    ASSERT_TRUE(Run("away 13h"));
    EXPECT_DOUBLE_EQ(Realtime() - realtime, 13 * 3600.0);
    // 13 hours are 46800 seconds, and the wall clock has to jump by the same length as realtime.
    EXPECT_EQ(Wall() - wall, 13LL * 3600 * base::TicksPerSecond);
    // One pause followed by one resume, with no repeats.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::Application::isPaused());
    // No frames ran while away.
    EXPECT_EQ(engine::Time::frameCount(), frame);
}

TEST_F(DriverRunnerTest, ClockMovesOnlyTheWallClock) {
    const double realtime = Realtime();
    const base::Ticks wall = Wall();
    ASSERT_TRUE(Run("clock -1h\nclock 1500ms"));
    EXPECT_DOUBLE_EQ(Realtime(), realtime);
    // An hour back and 1.5 seconds forward: 1500 ms are 15,000,000 ticks, at ten million ticks a
    // second.
    EXPECT_EQ(Wall() - wall, -3600LL * base::TicksPerSecond + 15'000'000);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(DriverRunnerTest, FramesWaitPauseAndResume) {
    const auto frame = engine::Time::frameCount();
    const double time = engine::Time::time();
    ASSERT_TRUE(Run("frames 5\nwait 2\npause\nresume"));
    // Five frames of 1/60 s and two seconds make about 2.083 s. The tolerance takes up the
    // rounding of adding many float steps.
    EXPECT_NEAR(engine::Time::time() - time, 5.0 / 60.0 + 2.0, 1e-3);
    // Two seconds are 120 frames. The exact count also shows that pause and resume run no frame
    // themselves.
    EXPECT_EQ(engine::Time::frameCount(), frame + 5 + 120);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(DriverRunnerTest, AwayWhilePausedStaysInTheBackground) {
    ASSERT_TRUE(Run("pause\naway 2h"));
    EXPECT_TRUE(engine::Application::isPaused());
    // Already paused, away neither announces a second pause nor resumes at its end, so the single
    // entry comes from the pause command.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true}));
}

struct FailureCase {
    const char* script;
    const char* message;
    // GoogleTest finds this friend through the argument's type and prints the script in place of
    // the raw bytes of the struct.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << SafeName(c.script); }
};

class DriverFailureTest : public DriverRunnerTest,
                          public testing::WithParamInterface<FailureCase> {};

// Compares the whole message, so the line number, the command's name and the reason are all fixed
// by each case.
TEST_P(DriverFailureTest, StopsAtTheFailingLine) {
    const auto [script, message] = GetParam();
    const base::Status status = Run(script);
    ASSERT_FALSE(status) << script;
    EXPECT_EQ(status.error().message, message);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverFailureTest,
    testing::Values(FailureCase{"frames 1\n# check\nexpect-active System/Nope",
                                "line 3: expect-active: no object System/Nope"},
                    FailureCase{"expect-inactive System/UICanvas",
                                "line 1: expect-inactive: System/UICanvas "
                                "is active"},
                    FailureCase{"click Boot/Missing", "line 1: click: no object Boot/Missing"},
                    FailureCase{"expect-text System/Managers \"x\"",
                                "line 1: expect-text: Managers shows no text"}));

TEST_F(DriverRunnerTest, InactiveObjectsCannotBeClickedAndReadAsInactive) {
    // Only the parent is switched off. Its child Fade must then read as inactive as well, and
    // refuse the click.
    host->player().sceneManager().FindObject("System/UICanvas")->SetActive(false);
    ASSERT_TRUE(Run("expect-inactive System/UICanvas/Fade"));
    const base::Status status = Run("frames 1\nclick System/UICanvas/Fade");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "line 2: click: System/UICanvas/Fade is inactive");
}

TEST_F(DriverRunnerTest, WaitTextWaitsForAnObjectStillToBeMade) {
    host->player().sceneManager().FindObject("System/Managers")->AddComponent<LateLabel>();
    const auto frame = engine::Time::frameCount();
    ASSERT_TRUE(Run("wait-text System/Managers/Late"));
    // The label comes on the 30th update. The bound of 29 leaves one frame of room for where the
    // count is read.
    EXPECT_GE(engine::Time::frameCount() - frame, 29);
    // Nothing makes this object, so the wait has to end by itself at its default limit and name
    // the path it waited for.
    const base::Status status = Run("wait-text System/Managers/Never");
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("System/Managers/Never"), std::string::npos);
}

TEST_F(DriverRunnerTest, QuitEndsTheRunSuccessfully) {
    // The second line would fail if it ran, so success shows that nothing after quit is carried
    // out.
    ASSERT_TRUE(Run("quit\nexpect-active System/Nope"));
    EXPECT_TRUE(runner().quitRequested());
}

TEST_F(DriverRunnerTest, TreeListsScenesAndObjects) {
    // Gives the listing an inactive object beside the active ones.
    host->player().sceneManager().FindObject("System/UICamera")->SetActive(false);
    // After the logos.
    ASSERT_TRUE(Run("wait 10\ntree"));
    const std::string tree = out.str();
    // A scene's name stands at the margin and each level below it is indented by two more spaces.
    // Labels add their text in quotes, as Version does further down.
    EXPECT_NE(tree.find("System\n  Managers [active]\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("\n  UICamera [inactive]\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Fade [active]\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Boot\n  Canvas [active]\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Version [active] \"1.0.0\"\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  BootController [active]\n"), std::string::npos) << tree;
}

TEST_F(DriverRunnerTest, RunFileReportsAMissingFileAndParseErrors) {
    auto missing = runner().RunFile((folder / "none.txt").string());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("can't read the script"), std::string::npos);

    const auto path = folder / "bad.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // RunFile reads it.
    std::ofstream(path) << "frames 1\nfly away\n";
    auto bad = runner().RunFile(path.string());
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("line 2: unknown command 'fly'"), std::string::npos);
}

TEST_F(DriverRunnerTest, ClickPressesTheBootStartButton) {
    ASSERT_TRUE(
        Run("wait 10\n"
            "expect-text Boot/Canvas/Version 1.0.0\n"
            "expect-text Boot/Canvas/StartButton/Label はじめる\n"
            "click Boot/Canvas/StartButton\n"
            "frames 1"));
    auto* boot = host->player().sceneManager().FindObjectOfType<BootController>();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->startClickCount(), 1);

    // The chain has begun: the title stays locked, so a second press starts nothing.
    EXPECT_TRUE(boot->isTitleLocked());
    // The locked title makes the click command itself fail, and the count below confirms that the
    // press never reached the controller.
    const base::Status locked = Run("click Boot/Canvas/StartButton");
    ASSERT_FALSE(locked);
    EXPECT_NE(locked.error().message.find("Boot/Canvas/StartButton"), std::string::npos)
        << locked.error().message;
    EXPECT_EQ(boot->startClickCount(), 1);
}

TEST_F(DriverRunnerTest, ClickUnderTheFadeOverlayFails) {
    ASSERT_TRUE(Run("wait 10"));
    // A fade of zero length: no frame runs between this request and the click, so the overlay has
    // to block at once.
    Fade::instance()->Request(Fade::Type::FadeOut, 0.0f);
    const base::Status status = Run("click Boot/Canvas/StartButton");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "line 1: click: Boot/Canvas/StartButton is covered by System/UICanvas/Fade");
    auto* boot = host->player().sceneManager().FindObjectOfType<BootController>();
    EXPECT_EQ(boot->startClickCount(), 0);
}

TEST_F(DriverRunnerTest, ScreenshotWritesAPng) {
    // The folder "shots" does not exist yet, so the screenshot has to make it.
    const auto path = folder / "shots" / "boot.png";
    ASSERT_TRUE(Run("wait 1\nscreenshot " + path.string()));
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file begins with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(DriverRunnerTest, TitleScreenShowsTheShippedPicture) {
    ASSERT_TRUE(Run("expect-active Boot/Canvas/TitlePicture"));
    auto* image = host->player()
                      .sceneManager()
                      .FindObject("Boot/Canvas/TitlePicture")
                      ->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite().pixelSize(), (engine::Vector2{1920.0f, 1080.0f}));
}

TEST_F(DriverRunnerTest, WaitActiveRunsFramesUntilTheObjectShows) {
    engine::GameObject& managers = *host->player().sceneManager().FindObject("System/Managers");
    engine::GameObject& later = managers.CreateChild("Later");
    later.SetActive(false);
    managers.AddComponent<LateReveal>().target = &later;
    const auto frame = engine::Time::frameCount();
    // The object shows after 90 updates, about 1.5 s, well inside the limit of 20 s.
    ASSERT_TRUE(Run("wait-active System/Managers/Later 20s"));
    const auto waited = engine::Time::frameCount() - frame;
    // One frame either way is allowed, for where the count starts and where the wait notices the
    // object.
    EXPECT_GE(waited, 89);
    EXPECT_LE(waited, 91);
    // Already active: no frame runs.
    ASSERT_TRUE(Run("wait-active System/Managers/Later"));
    EXPECT_EQ(engine::Time::frameCount() - frame, waited);
}

TEST_F(DriverRunnerTest, WaitActiveFailsAfterItsLimit) {
    const auto frame = engine::Time::frameCount();
    const base::Status status = Run("wait-active InGame/Canvas/CharaSelect 2s");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "line 1: wait-active: InGame/Canvas/CharaSelect was not active within 2 s");
    // Two seconds are 120 frames, and the wait runs one more before it gives up.
    EXPECT_EQ(engine::Time::frameCount() - frame, 2 * 60 + 1);
}

// The button exists and is active, so what is refused is its lack of a text handler.
TEST_F(DriverRunnerTest, TypeNeedsATextField) {
    const base::Status status = Run("type Boot/Canvas/StartButton hello");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "line 1: type: StartButton takes no text input");
}

}  // namespace
}  // namespace game
