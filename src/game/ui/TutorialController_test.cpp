/*
 * Plays the tutorial overlay through a real animator and input layer, with simulated taps and
 * waits. Tap injects a press and its release in separate frames, and Wait runs the scene on
 * without new input. The tests follow isOpen, the overlay's active state and the closes counter to
 * see which calls and taps take effect.
 */
#include "game/ui/TutorialController.h"

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UiTestScene.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::testing::UiTestScene;

// The my page's tutorial overlay, with an animator whose clips last a quarter second, and the
// input layer the test taps through.
class TutorialTest : public testing::Test {
protected:
    TutorialTest()
        : ui([this](engine::Scene&, GameObject& canvas) {
              GameObject& overlay = UiTestScene::AddFullPanel(canvas, "Tutorial");
              overlay.SetActive(false);
              auto& controller = canvas.AddComponent<TutorialController>();
              auto& animator = overlay.AddComponent<engine::ui::Animator>();
              animator.SetController(Controller());
              controller.m_animator = &animator;
              controller.m_overlay = &overlay;
              controller.m_targetImage = overlay.GetComponent<engine::ui::Image>();
              // Index 1 is AfterStoryTicketNotice; the value 3 only marks its sprite so that a
              // test can recognise it.
              controller.m_tutorialImage[1].pixelsPerUnit = 3;
              controller.m_input = &input;
              controller.SetOnClose([this] { ++closes; });
          }) {}

    static std::shared_ptr<const engine::ui::AnimatorController> Controller() {
        // Idle has no clip, while Open and Close share one of 0.25 s, so a wait of 0.5 s outlasts
        // either animation.
        auto json = base::ParseJson(R"({
            "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Open", "clip": "fade"},
                       {"name": "Close", "clip": "fade"}],
            "transitions": [{"trigger": "Open", "to": "Open"}, {"trigger": "Close", "to": "Close"}],
            "clips": {"fade": {"length": 0.25,
                      "curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.25, 1]]}]}}})");
        return engine::ui::AnimatorController::Parse(json.value(), "tutorial").value();
    }

    TutorialController& tutorial() { return *ui.Find("Canvas").GetComponent<TutorialController>(); }

    // One frame in which a finger (or the mouse) goes down and comes up again.
    void Tap(bool mouse = false) {
        // The press gets a frame of its own before the release, so TouchBegan can see the touch in
        // its Began phase.
        input.BeginFrame();
        if (mouse) {
            input.InjectMouseDown({100, 100});
        } else {
            input.InjectTouchDown(7, {100, 100});
        }
        ui.player().RunFrames(1);
        input.BeginFrame();
        if (mouse) {
            input.InjectMouseUp({100, 100});
        } else {
            input.InjectTouchUp(7, {100, 100});
        }
        ui.player().RunFrames(1);
    }

    void Wait(double seconds) {
        input.BeginFrame();
        ui.player().RunFor(seconds);
    }

    base::CapturingLogSink log;
    engine::InputSystem input;
    int closes = 0;
    // Declared last, so log, input and closes exist before the scene is built and outlive it: the
    // controller keeps a pointer to input, and its close callback increments closes.
    UiTestScene ui;
};

TEST_F(TutorialTest, ATapBeforeTheDelayKeepsItOpenAndALaterTapClosesIt) {
    tutorial().Open(TutorialController::Type::AfterStoryTicketNotice);
    EXPECT_TRUE(ui.Find("Canvas/Tutorial").activeSelf());
    // The overlay is already active here, but isOpen turns true only once the opening animation
    // has ended.
    EXPECT_FALSE(tutorial().isOpen());
    EXPECT_EQ(tutorial().m_targetImage->sprite().pixelsPerUnit, 3);
    Wait(0.5);
    ASSERT_TRUE(tutorial().isOpen());

    // The opening ends about 0.25 s in, so the delay of 3 s runs out at about 3.25 s. This tap
    // comes at about 0.5 s and the next at about 1.5 s, both too early; the last one follows at
    // about 3.5 s.
    Tap();
    Wait(1.0);
    Tap();
    EXPECT_TRUE(tutorial().isOpen()) << "taps before m_delayTime do not count";
    Wait(2.0);
    // The delay is a float, but streaming 3.0f prints it as 3.
    EXPECT_TRUE(log.Contains("WaitEnd = 3"));
    EXPECT_TRUE(tutorial().isOpen());
    Tap();
    Wait(0.5);
    EXPECT_FALSE(tutorial().isOpen());
    EXPECT_FALSE(ui.Find("Canvas/Tutorial").activeSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(TutorialTest, OnlyTouchesCountAsTaps) {
    // A zero delay skips both the timed wait and its log line, so taps count as soon as the
    // overlay is open.
    tutorial().m_delayTime = 0;
    tutorial().Open(TutorialController::Type::MyPage);
    Wait(0.5);
    ASSERT_TRUE(tutorial().isOpen());
    // m_mouseCountsAsTouch keeps its default of false, so IsTap refuses the mouse and the tap wait
    // goes on.
    Tap(/*mouse=*/true);
    Wait(0.5);
    EXPECT_TRUE(tutorial().isOpen());
    Tap();
    Wait(0.5);
    EXPECT_FALSE(tutorial().isOpen());
}

TEST_F(TutorialTest, OpenAndCloseAreIgnoredWhileAnimating) {
    tutorial().Open(TutorialController::Type::MyPage);
    // This Close is ignored because m_isOpen is still false, and the Open after it because the
    // opening animation is running.
    tutorial().Close();
    tutorial().Open(TutorialController::Type::AfterStoryTicketBuy);
    EXPECT_NE(tutorial().m_targetImage->sprite().pixelsPerUnit, 3);
    Wait(0.5);
    EXPECT_TRUE(tutorial().isOpen());
    tutorial().Close();
    // The first Close has started the closing animation, so the second returns at once and closes
    // ends at 1, not 2. No tap is needed: Close also stops the tap wait in the middle of its
    // delay.
    tutorial().Close();
    Wait(0.5);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace game
