/*
 * Checks how an animator plays a controller parsed from JSON, and how parsing reports broken
 * content. The fixture builds a small dialog tree whose object names match the curve paths, then
 * drives it with triggers, Play and fixed frames of 0.05 s. Results are read back from the group
 * alpha and the rectangles, so state changes and the sampled pose are tested together. A separate
 * parameterized test feeds faulty controllers to the parser and compares the complete error text.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// A dialog controller as content writes it: hidden, opening (fade and grow), shown, closing.
constexpr const char* DialogJson = R"({
  "defaultState": "Hidden",
  "states": [
    {"name": "Hidden", "clip": "hidden"},
    {"name": "Open", "clip": "open"},
    {"name": "Close", "clip": "close", "next": "Hidden"},
    {"name": "Spin", "clip": "spin"},
    {"name": "Empty"}
  ],
  "transitions": [
    {"from": "*", "trigger": "Open", "to": "Open"},
    {"from": "Open", "trigger": "Close", "to": "Close"}
  ],
  "clips": {
    "hidden": {"curves": [{"property": "alpha", "keys": [[0, 0]]}]},
    "open": {"curves": [
      {"property": "alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Panel", "property": "scale", "keys": [[0, 0.5, 0.5], [0.5, 1, 1]]},
      {"path": "Panel", "property": "position", "keys": [[0, 0, -100], [0.5, 0, 0]]}
    ]},
    "close": {"length": 0.25, "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0]]}]},
    "spin": {"loop": true, "curves": [
      {"path": "Panel/Icon", "property": "rotation", "keys": [[0, 0], [1, -360]]}
    ]}
  }
})";

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A controller that
// fails to parse is reported here and answered as null.
std::shared_ptr<const AnimatorController> DialogController() {
    auto json = base::ParseJson(DialogJson, "dialog.json");
    EXPECT_TRUE(json.ok());
    auto controller = AnimatorController::Parse(*json, "dialog.json");
    EXPECT_TRUE(controller.ok()) << controller.error().message;
    return controller.ok() ? *controller : nullptr;
}

// gtest constructs a fresh fixture for each test, so triggers and states never carry over from one
// test to the next.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : m_ui([](Scene&, GameObject& canvas) {
              // Child names are part of the contract with the JSON: "Panel" and "Panel/Icon" are
              // resolved from Dialog, which holds the Animator. Curves without a path drive Dialog
              // itself, where the alpha goes to the CanvasGroup.
              GameObject& dialog = canvas.CreateChild("Dialog");
              dialog.transform().SetFill();
              dialog.AddComponent<CanvasGroup>();
              GameObject& panel = UiTestScene::AddPanel(dialog, "Panel", {0, 0}, {800, 500});
              UiTestScene::AddPanel(panel, "Icon", {0, 0}, {50, 50});
              dialog.AddComponent<Animator>().SetController(DialogController());
          }) {}

    Animator& animator() { return *m_ui.Find("Canvas/Dialog").GetComponent<Animator>(); }
    float alpha() { return m_ui.Find("Canvas/Dialog").GetComponent<CanvasGroup>()->alpha(); }
    RectTransform& panel() { return m_ui.Find("Canvas/Dialog/Panel").transform(); }
    // With this step 5 frames make 0.25 s; the expected times below depend on it.
    void Frames(int count) { m_ui.player().RunFrames(count, 0.05f); }

    UiTestScene m_ui;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndTimeIsNormalizedOnLayerZero) {
    // The default state's pose must already be applied before the test runs a frame: the "hidden"
    // clip's single key sets alpha to 0.
    EXPECT_EQ(animator().GetCurrentStateInfo(0).name, "Hidden");
    EXPECT_FLOAT_EQ(alpha(), 0);
    animator().SetTrigger("Close");  // no transition from Hidden: stays set
    EXPECT_TRUE(animator().IsTriggerSet("Close"));
    // Open has a transition for Close, so a trigger left pending here could interfere with the
    // steps that follow.
    animator().ResetTrigger("Close");

    animator().SetTrigger("Open");
    // A matching trigger changes the state within the SetTrigger call; no frame is needed in
    // between.
    EXPECT_EQ(animator().GetCurrentStateInfo(0).name, "Open");
    EXPECT_FLOAT_EQ(animator().GetCurrentStateInfo(0).normalizedTime, 0);
    Frames(5);  // 0.25 s of a 0.5 s clip
    EXPECT_NEAR(animator().GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Halfway through, each curve is at its linear midpoint: alpha 0 to 1 gives 0.5, scale 0.5 to
    // 1 gives 0.75, y -100 to 0 gives -50.
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(panel().localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(panel().anchoredPosition().y, -50, 1e-3f);
    // 15 frames make 0.75 s in all, and 0.75 / 0.5 = 1.5. Open names no next state, so it is not
    // left.
    Frames(10);
    // Past its end the state holds its last frame and its time keeps growing.
    EXPECT_NEAR(animator().GetCurrentStateInfo(0).normalizedTime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha(), 1);

    animator().SetTrigger("Close");
    // 0.2 s of the 0.25 s clip gives 0.8, still short of the end.
    Frames(4);
    EXPECT_EQ(animator().GetCurrentStateInfo(0).name, "Close");
    EXPECT_NEAR(animator().GetCurrentStateInfo(0).normalizedTime, 0.8f, 1e-4f);
    Frames(2);  // past the end: on to Hidden with the extra time
    EXPECT_EQ(animator().GetCurrentStateInfo(0).name, "Hidden");
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(AnimatorTest, PlayJumpsLoopsWrapAndEmptyStatesAreDoneAtOnce) {
    // The start is a normalized time. The spin clip lasts 1 s, the time of its last key, so 0.25
    // samples a quarter of -360, and the pose is applied before any frame.
    ASSERT_TRUE(animator().Play("Spin", 0.25f));
    EXPECT_NEAR(m_ui.Find("Canvas/Dialog/Panel/Icon").transform().localRotation(), -90, 1e-3f);
    Frames(30);  // 1.5 turns from a quarter
    // 0.25 + 1.5 s / 1 s = 1.75: the reported time counts whole loops, while the curve is sampled
    // at the fraction 0.75, giving -270.
    EXPECT_NEAR(animator().GetCurrentStateInfo(0).normalizedTime, 1.75f, 1e-3f);
    EXPECT_NEAR(m_ui.Find("Canvas/Dialog/Panel/Icon").transform().localRotation(), -270, 1e-2f);
    EXPECT_FALSE(animator().Play("Nowhere"));
    ASSERT_TRUE(animator().Play("Empty"));
    // A state without a clip has nothing to wait for, so it reports being finished right after
    // Play.
    EXPECT_GE(animator().GetCurrentStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, BecomingActiveAgainStartsOverInTheDefaultState) {
    animator().SetTrigger("Open");
    Frames(3);
    // Deactivated 0.15 s into Open. Reactivation must drop both that state and its elapsed time,
    // which the second Open confirms by starting at 0.
    m_ui.Find("Canvas/Dialog").SetActive(false);
    m_ui.Find("Canvas/Dialog").SetActive(true);
    EXPECT_EQ(animator().GetCurrentStateInfo(0).name, "Hidden");
    animator().SetTrigger("Open");
    EXPECT_FLOAT_EQ(animator().GetCurrentStateInfo(0).normalizedTime, 0);
}

// The message is compared for equality, so rewording a parser error means updating its case here.
struct BadCase {
    const char* json;
    const char* message;
};

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerErrorTest, NamesTheFault) {
    auto json = base::ParseJson(GetParam().json, "bad.json");
    // The text must be well-formed JSON, so that the failure comes from the controller's own
    // checks.
    ASSERT_TRUE(json.ok());
    auto controller = AnimatorController::Parse(*json, "bad.json");
    ASSERT_FALSE(controller.ok());
    EXPECT_EQ(controller.error().message, GetParam().message);
}

// Indices in the messages are zero-based; a duplicate is reported at the second definition. No
// state uses clip "c", so these cases also show that unused clips are validated. The scale key [0,
// 1] fails because two values must follow the time.
INSTANTIATE_TEST_SUITE_P(
    Content, AnimatorControllerErrorTest,
    ::testing::Values(
        BadCase{R"({"states": []})", "bad.json: needs a non-empty \"states\" array"},
        BadCase{R"({"states": [{"name": "A", "clip": "x"}]})",
                "bad.json.states[0]: unknown clip \"x\""},
        BadCase{R"({"states": [{"name": "A"}, {"name": "A"}]})",
                "bad.json.states[1]: state \"A\" is defined twice"},
        BadCase{R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "B"}]})",
                "bad.json.transitions[0]: unknown state \"B\""},
        BadCase{R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [
                    {"property": "colour", "keys": [[0, 1]]}]}}})",
                "bad.json.clips.c.curves[0]: unknown property \"colour\" (alpha, position, "
                "scale or rotation)"},
        BadCase{R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [
                    {"property": "scale", "keys": [[0, 1]]}]}}})",
                "bad.json.clips.c.curves[0]: key 0 must be [time, x, y]"},
        BadCase{R"({"states": [{"name": "A"}], "defaultState": "B"})",
                "bad.json: unknown default state \"B\""}));

}  // namespace
}  // namespace engine::ui
