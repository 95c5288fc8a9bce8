// A still screen is neither drawn nor presented; whatever changes the picture draws again.

#include <gtest/gtest.h>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// Waits a minute on the game clock, then shows a badge.
class LateBadge final : public Component {
public:
    void Start() override { StartRoutine(CoShow()); }
    GameObject* badge = nullptr;

private:
    Routine CoShow() {
        co_await Seconds(60.0);
        badge->SetActive(true);
    }
};

// Waits for a click on a button, as a tutorial waits for a tap.
class TapWaiter final : public Component {
public:
    void Start() override { StartRoutine(CoWait()); }
    bool clicked = false;
    bool done = false;

private:
    Routine CoWait() {
        co_await UntilInput([this] { return clicked; });
        done = true;
    }
};

// A title-like screen drawn off screen by the real ui renderer, counting the frames drawn.
class StillScreenTest : public ::testing::Test {
protected:
    StillScreenTest()
        : m_ui([](Scene&, GameObject& canvas) {
              UiTestScene::AddFullPanel(canvas, "Backdrop", Color{0.1f, 0.1f, 0.2f, 1});
              GameObject& start = UiTestScene::AddPanel(canvas, "Start", {0, -200}, {400, 120});
              start.AddComponent<Button>().onClick.Add(
                  [&canvas] { canvas.Find("Title")->GetComponent<Text>()->SetText("Welcome"); });
              GameObject& title = canvas.CreateChild("Title");
              title.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 200}, {1200, 200});
              title.AddComponent<Text>().SetText("Tobirune");
              GameObject& name = UiTestScene::AddPanel(canvas, "Name", {0, 0}, {600, 100});
              auto& field = name.AddComponent<InputField>();
              GameObject& label = name.CreateChild("Text");
              label.transform().SetFill();
              field.SetTextComponent(&label.AddComponent<Text>());
              GameObject& badge = UiTestScene::AddPanel(canvas, "Badge", {700, 400}, {80, 80});
              badge.SetActive(false);
              canvas.AddComponent<LateBadge>().badge = &badge;
          }) {
        auto target = OffscreenTarget::Create(384, 216, OffscreenTarget::Text::DefaultFont);
        EXPECT_TRUE(target.ok());
        if (target.ok()) m_target = std::move(target).value();
        m_renderer = std::make_unique<UiRenderer>(m_target->renderer(), m_target->textRenderer());
        m_drawing = m_renderer->AttachTo(m_ui.player());
        m_counting = m_renderer->beforePresent.Subscribe([this](Renderer&) { ++m_draws; });
    }

    // Frames drawn over `count` frames of 1/60 s on the virtual clock.
    int DrawsOver(int count) {
        const int before = m_draws;
        m_ui.player().RunFrames(count);
        return m_draws - before;
    }
    // Runs until the screen has settled (the first frames draw it).
    void Settle() { DrawsOver(10); }

    UiTestScene m_ui;
    std::unique_ptr<OffscreenTarget> m_target;
    std::unique_ptr<UiRenderer> m_renderer;
    Subscription m_drawing;
    Subscription m_counting;
    int m_draws = 0;
};

TEST_F(StillScreenTest, DrawsTheFirstFrameThenNothingWhileStill) {
    EXPECT_EQ(DrawsOver(1), 1);
    Settle();
    EXPECT_EQ(DrawsOver(60), 0);
    EXPECT_EQ(m_ui.player().drawnFrames(), m_draws);
}

TEST_F(StillScreenTest, AClickDrawsAgainAndThenTheScreenIsStillAgain) {
    Settle();
    ASSERT_TRUE(m_ui.events().SimulateClick(m_ui.Find("Canvas/Start")).ok());
    // The click changes the title: the frame that shows it is drawn, and only that one.
    EXPECT_EQ(DrawsOver(1), 1);
    EXPECT_EQ(m_ui.Find("Canvas/Title").GetComponent<Text>()->text(), "Welcome");
    EXPECT_EQ(DrawsOver(60), 0);
}

TEST_F(StillScreenTest, TypedTextAndItsCaretDrawOnlyWhenTheyChange) {
    Settle();
    GameObject& name = m_ui.Find("Canvas/Name");
    m_ui.events().SetSelected(&name);
    m_ui.events().SendText("Aoi");
    EXPECT_GE(DrawsOver(1), 1);
    EXPECT_EQ(m_ui.Find("Canvas/Name/Text").GetComponent<Text>()->text(), "Aoi");
    // The caret blinks every 0.53 s: about two turns a second, not sixty frames.
    const int blinking = DrawsOver(60);
    EXPECT_GE(blinking, 1);
    EXPECT_LE(blinking, 3);
    // The edit ends: the caret goes, and the screen is still.
    m_ui.events().SetSelected(nullptr);
    EXPECT_GE(DrawsOver(2), 1);
    EXPECT_EQ(DrawsOver(60), 0);
}

TEST_F(StillScreenTest, SettersThatKeepTheirValueKeepTheScreenStill) {
    Settle();
    auto* title = m_ui.Find("Canvas/Title").GetComponent<Text>();
    RectTransform& start = m_ui.Find("Canvas/Start").transform();
    const Vector2 at = start.anchoredPosition();
    m_ui.player().beforeUpdate.Add([&] {
        title->SetText("Tobirune");
        start.SetAnchoredPosition(at);
    });
    EXPECT_EQ(DrawsOver(60), 0);
    title->SetColor(Color{1, 0, 0, 1});
    EXPECT_EQ(DrawsOver(60), 1);
}

TEST_F(StillScreenTest, TheLoopMaySleepUntilARoutineWakes) {
    Settle();
    // The badge's routine waits a minute of game time from its first frame; nothing else moves.
    EXPECT_NEAR(m_ui.player().idleSeconds(), 60.0 - Time::time(), 0.02);
    m_ui.player().RunFor(30.0);
    EXPECT_NEAR(m_ui.player().idleSeconds(), 60.0 - Time::time(), 0.02);
    EXPECT_GT(m_ui.player().idleSeconds(), 29.0);
    // Something made dirty between frames is due at once.
    FrameSchedule::MarkDirty();
    EXPECT_EQ(m_ui.player().idleSeconds(), 0.0);
    m_ui.player().RunFor(30.1);
    EXPECT_TRUE(m_ui.Find("Canvas/Badge").activeSelf());
    EXPECT_EQ(m_ui.player().idleSeconds(), FrameSchedule::Never);
}

TEST_F(StillScreenTest, AWaitForInputLetsTheLoopSleepUntilTheInputComes) {
    auto& waiter = m_ui.Find("Canvas").AddComponent<TapWaiter>();
    m_ui.Find("Canvas/Start").GetComponent<Button>()->onClick.Add([&] { waiter.clicked = true; });
    Settle();
    // Only the badge's minute is due; the wait for the click asks for no frame.
    EXPECT_GT(m_ui.player().idleSeconds(), 50.0);
    EXPECT_EQ(DrawsOver(60), 0);
    EXPECT_FALSE(waiter.done);
    ASSERT_TRUE(m_ui.events().SimulateClick(m_ui.Find("Canvas/Start")).ok());
    m_ui.player().RunFrames(1);
    EXPECT_TRUE(waiter.done);
}

}  // namespace
}  // namespace engine::ui
