/*
 * Runs the event system against small canvases built by UiTestScene and checks what comes out.
 * Touches go in through ProcessPointers, one call per frame, or through the Simulate calls, and
 * the results are read from raycast hits, click counters, error messages and event logs. Recorder
 * writes the events of several objects into one log, so the order between objects is checked too.
 * The ButtonClickTest cases share a scene in which a full-screen dialog starts out covering a
 * button.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// Writes every event it receives into a shared log as "name:event".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // The log is borrowed. The tests declare it before the scene, so it outlives the recorders
    // that write to it.
    explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData& data) override {
        // The count is part of the entry, so a second quick click shows up as "click2".
        Add("click" + std::to_string(data.clickCount));
    }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& data) override {
        // Logs this frame's horizontal move, not the distance from the press: going from 5 to 20
        // gives "drag15".
        Add("drag" + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

private:
    void Add(const std::string& event) { m_log->push_back(gameObject().name() + ":" + event); }
    std::vector<std::string>* m_log;
};

// Takes canvas coordinates and converts them to screen pixels. The default id makes successive
// calls the same finger; pass another id for a second finger or a new touch.
PointerInput Touch(Vector2 canvasPoint, bool pressed, int id = 1) {
    return {id, UiTestScene::Screen(canvasPoint), pressed, PointerInput::Kind::Touch};
}

TEST(EventSystemTest, RaycastPicksTheTopmostTargetInDrawOrder) {
    UiTestScene ui([](Scene& scene, GameObject& canvas) {
        // Back spans x -200 to 200 and Front -100 to 300, so they overlap around the middle, while
        // x -150 is covered by Back alone.
        UiTestScene::AddPanel(canvas, "Back", {0, 0}, {400, 400});
        GameObject& front = UiTestScene::AddPanel(canvas, "Front", {100, 0}, {400, 400});
        UiTestScene::AddPanel(front, "FrontChild", {0, 0}, {50, 50});
        // Drawn last and over the middle, so it would win there if graphics that are not raycast
        // targets were hit.
        UiTestScene::AddPanel(canvas, "NotATarget", {0, 0}, {400, 400})
            .GetComponent<Image>()
            ->SetRaycastTarget(false);
        // A later canvas with a lower sorting order stays below.
        GameObject& low = scene.CreateRoot("LowCanvas");
        low.AddComponent<Canvas>().SetSortingOrder(-1);
        low.AddComponent<CanvasScaler>();
        // Spans x -200 to -100, behind Back and clear of Front, so the point -150 tests one canvas
        // against the other.
        UiTestScene::AddPanel(low, "Low", {-150, 0}, {100, 100});
    });
    auto hitAt = [&](Vector2 point) {
        auto hit = ui.events().Raycast(UiTestScene::Screen(point));
        return hit ? hit->object->name() : std::string("none");
    };
    EXPECT_EQ(hitAt({100, 0}), "FrontChild");
    // FrontChild reaches only 25 up from the middle, so at y 100 its parent is the topmost hit.
    EXPECT_EQ(hitAt({0, 100}), "Front");
    EXPECT_EQ(hitAt({-150, 0}), "Back");  // only Back covers it on the top canvas
    EXPECT_EQ(hitAt({500, 500}), "none");
    // Back and Low both catch the point. The hit on the lower canvas is still listed, after those
    // of the canvas above it.
    ASSERT_EQ(ui.events().RaycastAll(UiTestScene::Screen({-150, 0})).size(), 2u);
    EXPECT_EQ(ui.events().RaycastAll(UiTestScene::Screen({-150, 0}))[1].object->name(), "Low");

    // A raycast sorts the canvases anew, so a changed order counts at once, without running a
    // frame.
    ui.Find("LowCanvas").GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(hitAt({-150, 0}), "Low");
    // Deactivating Front takes FrontChild with it, which leaves Back at a point where three panels
    // lay.
    ui.Find("Canvas/Front").SetActive(false);
    EXPECT_EQ(hitAt({100, 0}), "Back");
}

TEST(EventSystemTest, MaskedGraphicsAreHitOnlyInsideTheMask) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        GameObject& viewport = UiTestScene::AddPanel(canvas, "Viewport", {0, 0}, {200, 200});
        // The viewport itself must not catch the pointer, or the point inside would not show that
        // Content is hit through the mask.
        viewport.GetComponent<Image>()->SetRaycastTarget(false);
        viewport.AddComponent<RectMask>();
        // Content spans x -500 to 500 and the mask only -100 to 100. The point at 300 lies on
        // Content but outside the mask, so a hit there would mean the mask was ignored.
        UiTestScene::AddPanel(viewport, "Content", {0, 0}, {1000, 200});
    });
    EXPECT_EQ(ui.events().Raycast(UiTestScene::Screen({50, 0}))->object->name(), "Content");
    EXPECT_FALSE(ui.events().Raycast(UiTestScene::Screen({300, 0})));
}

// Holds a button with a filling label and, after it in draw order, a dialog with a full-screen
// blocker. The button is covered until a test deactivates the dialog or lets raycasts through its
// group.
class ButtonClickTest : public ::testing::Test {
protected:
    ButtonClickTest()
        : m_ui([](Scene&, GameObject& canvas) {
              GameObject& button = UiTestScene::AddPanel(canvas, "Button", {0, 0}, {300, 100});
              button.AddComponent<Button>();
              GameObject& label = button.CreateChild("Label");
              label.transform().SetFill();
              label.AddComponent<Image>();  // a raycast target inside the button
              GameObject& dialog = canvas.CreateChild("Dialog");
              dialog.transform().SetFill();
              dialog.AddComponent<CanvasGroup>();
              UiTestScene::AddFullPanel(dialog, "Blocker");
          }) {
        m_ui.Find("Canvas/Button").GetComponent<Button>()->onClick.Add([this] { ++m_clicks; });
        m_ui.player().RunFrames(1);
    }

    // Presses and lifts one finger over two calls. The point is inside the 300 by 100 button and
    // away from its centre, where SimulateClick presses.
    void Tap() {
        m_ui.events().ProcessPointers({Touch({10, 10}, true)});
        m_ui.events().ProcessPointers({Touch({10, 10}, false)});
    }

    GameObject& button() { return m_ui.Find("Canvas/Button"); }
    CanvasGroup& dialogGroup() { return *m_ui.Find("Canvas/Dialog").GetComponent<CanvasGroup>(); }

    UiTestScene m_ui;
    int m_clicks = 0;
};

TEST_F(ButtonClickTest, AFullScreenPanelSwallowsTheClick) {
    // The blocker has no click handler, but it is the topmost hit and the search climbs only
    // through its parents. The button is its parent's sibling, so it is never reached.
    Tap();
    EXPECT_EQ(m_clicks, 0);
    // The simulated click is refused before any pointer is sent, so the count below stays at zero.
    const base::Status status = m_ui.events().SimulateClick(button());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message,
              "Test/Canvas/Button is covered by Test/Canvas/Dialog/Blocker");
    EXPECT_EQ(m_clicks, 0);

    m_ui.Find("Canvas/Dialog").SetActive(false);
    Tap();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(m_ui.events().SimulateClick(button()).ok());
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(ButtonClickTest, AGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    // The dialog stays active and drawn; its graphics are just passed over by the raycast.
    dialogGroup().SetBlocksRaycasts(false);
    Tap();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(m_ui.events().SimulateClick(button()).ok());
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(ButtonClickTest, ANonInteractableGroupStopsTheButtonButStillCatchesThePointer) {
    m_ui.Find("Canvas/Dialog").SetActive(false);
    // The local variable hides the fixture's method, so the method has to be called through this.
    GameObject& button = this->button();
    auto& group = button.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    // The button is still the topmost hit, but the click does not reach onClick.
    Tap();
    EXPECT_EQ(m_clicks, 0);
    const base::Status status = m_ui.events().SimulateClick(button);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "Test/Canvas/Button is not interactable");

    // The group and the button's own flag each switch it off alone, so this turns one on while the
    // other is off, and only then both on.
    group.SetInteractable(true);
    button.GetComponent<Button>()->SetInteractable(false);
    Tap();
    EXPECT_EQ(m_clicks, 0);
    button.GetComponent<Button>()->SetInteractable(true);
    Tap();
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonClickTest, SimulateClickNamesAnInactiveOrUncaughtObject) {
    m_ui.Find("Canvas/Dialog").SetActive(false);
    button().SetActive(false);
    base::Status status = m_ui.events().SimulateClick(button());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "Test/Canvas/Button is inactive");

    button().SetActive(true);
    // The label has to stop catching too: it is a child of the button, so a hit on it would pass
    // the check. With both off and the dialog inactive, nothing is left at the centre.
    button().GetComponent<Image>()->SetRaycastTarget(false);
    m_ui.Find("Canvas/Button/Label").GetComponent<Image>()->SetRaycastTarget(false);
    status = m_ui.events().SimulateClick(button());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("no raycast target"), std::string::npos);
}

TEST(EventSystemTest, ATouchBlockOnAHigherCanvasStopsEveryClick) {
    UiTestScene ui([](Scene& scene, GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "Button", {0, 0}, {300, 100}).AddComponent<Button>();
        GameObject& system = scene.CreateRoot("System");
        // Order 100 puts this canvas over the button's, so the full-screen panel decides whether
        // touches get through once it is a raycast target.
        system.AddComponent<Canvas>().SetSortingOrder(100);
        system.AddComponent<CanvasScaler>();
        UiTestScene::AddFullPanel(system, "TouchBlock")
            .GetComponent<Image>()
            ->SetRaycastTarget(false);
    });
    int clicks = 0;
    ui.Find("Canvas/Button").GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    Image& block = *ui.Find("System/TouchBlock").GetComponent<Image>();
    // Shows that the panel lets clicks through while it is not a target. This is the one click
    // counted before the block.
    ASSERT_TRUE(ui.events().SimulateClick("Test/Canvas/Button").ok());
    block.SetRaycastTarget(true);
    ui.events().ProcessPointers({Touch({0, 0}, true)});
    ui.events().ProcessPointers({Touch({0, 0}, false)});
    const base::Status status = ui.events().SimulateClick("Test/Canvas/Button");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "Test/Canvas/Button is covered by Test/System/TouchBlock");
    // Neither the direct touch nor the refused simulation added to the count.
    EXPECT_EQ(clicks, 1);
    block.SetRaycastTarget(false);
    EXPECT_TRUE(ui.events().SimulateClick("Test/Canvas/Button").ok());
    EXPECT_EQ(clicks, 2);
}

TEST(EventSystemTest, SendsEnterExitAndTheDragSequence) {
    std::vector<std::string> log;
    UiTestScene ui([&log](Scene&, GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "A", {0, 0}, {200, 200}).AddComponent<Recorder>(&log);
        UiTestScene::AddPanel(canvas, "B", {300, 0}, {200, 200}).AddComponent<Recorder>(&log);
    });
    EventSystem& events = ui.events();
    events.ProcessPointers({Touch({0, 0}, true)});
    // 5 pixels from the press is below the default threshold of 10, so this frame adds nothing to
    // the log.
    events.ProcessPointers({Touch({5, 0}, true)});    // under the threshold: no drag yet
    events.ProcessPointers({Touch({20, 0}, true)});   // begins
    // Hover is updated before the drag is sent, so A's exit and B's enter come before "A:drag280",
    // the move from 20 to 300.
    events.ProcessPointers({Touch({300, 0}, true)});  // moves over B
    events.ProcessPointers({Touch({300, 0}, false)});
    // A keeps the drag although the finger ends over B, and gets up and end but no click. B, which
    // was never pressed, gets only enter and exit.
    const std::vector<std::string> expected{"A:enter", "A:down",  "A:begin",   "A:drag15",
                                            "A:exit",  "B:enter", "A:drag280", "A:up",
                                            "A:end",   "B:exit"};
    EXPECT_EQ(log, expected);

    // A click without movement, then a second one soon after counts two.
    log.clear();
    events.ProcessPointers({Touch({300, 0}, true, 2)});
    events.ProcessPointers({Touch({300, 0}, false, 2)});
    // A new id on the same object. The count goes by object and time, not by finger, so this press
    // counts as the second.
    events.ProcessPointers({Touch({300, 0}, true, 3)});
    events.ProcessPointers({});  // the finger vanished: released where it was
    const std::vector<std::string> clicks{"B:enter", "B:down", "B:up", "B:click1", "B:exit",
                                          "B:enter", "B:down", "B:up", "B:click2", "B:exit"};
    EXPECT_EQ(log, clicks);
}

TEST(EventSystemTest, TwoFingersAreTrackedApart) {
    std::vector<std::string> log;
    UiTestScene ui([&log](Scene&, GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "A", {-300, 0}, {200, 200}).AddComponent<Recorder>(&log);
        UiTestScene::AddPanel(canvas, "B", {300, 0}, {200, 200}).AddComponent<Recorder>(&log);
    });
    // Pointers are handled in list order, so A's events come before B's within a call.
    ui.events().ProcessPointers({Touch({-300, 0}, true, 1), Touch({300, 0}, true, 2)});
    // Finger 1 is repeated as still pressed; leaving it out would release it along with finger 2.
    ui.events().ProcessPointers({Touch({-300, 0}, true, 1), Touch({300, 0}, false, 2)});
    ui.events().ProcessPointers({Touch({-300, 0}, false, 1)});
    // Both clicks count 1 even though they follow closely, because the second press landed on a
    // different object than the first.
    const std::vector<std::string> expected{"A:enter",  "A:down", "B:enter", "B:down",   "B:up",
                                            "B:click1", "B:exit", "A:up",    "A:click1", "A:exit"};
    EXPECT_EQ(log, expected);
}

TEST(EventSystemTest, EventTriggersCallTheirEntries) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "Stamp", {0, 0}, {200, 200}).AddComponent<EventTrigger>();
    });
    auto& trigger = *ui.Find("Canvas/Stamp").GetComponent<EventTrigger>();
    std::vector<std::string> log;
    trigger.AddListener(EventTrigger::EventType::PointerDown, [&](PointerEventData& data) {
        // The simulated touch has the id -100, so the entry reads "down-100".
        log.push_back("down" + std::to_string(data.pointerId));
    });
    // The id is kept so that this one listener can be removed before the drag.
    const auto id = trigger.AddListener(EventTrigger::EventType::PointerClick,
                                        [&](PointerEventData&) { log.push_back("click"); });
    trigger.AddListener(EventTrigger::EventType::EndDrag, [&](PointerEventData& data) {
        // The distance from press to release, so it covers the whole drag and not just its last
        // step.
        log.push_back("end" +
                      std::to_string(static_cast<int>(data.position.x - data.pressPosition.x)));
    });
    ASSERT_TRUE(ui.events().SimulateClick("Test/Canvas/Stamp").ok());
    trigger.RemoveListener(EventTrigger::EventType::PointerClick, id);
    // Uses the default 8 steps of 10 pixels; the end of the drag sees all 80.
    ASSERT_TRUE(ui.events().SimulateDrag("Test/Canvas/Stamp", {80, 0}).ok());
    EXPECT_EQ(log, (std::vector<std::string>{"down-100", "click", "down-100", "end80"}));
    // The path is looked up first, so a missing object fails with its path and sends no pointer.
    const base::Status missing = ui.events().SimulateClick("Test/Canvas/Nothing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "no object at Test/Canvas/Nothing");
}

TEST(EventSystemTest, SimulateTypeFillsAFieldLikeAPlayer) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        GameObject& object = UiTestScene::AddPanel(canvas, "Code", {0, 0}, {400, 100});
        auto& field = object.AddComponent<InputField>();
        // The content type is what filters the typed text, dropping the hyphen and the space:
        // "AB-12 cd" ends as "AB12cd".
        field.SetContentType(InputField::ContentType::Alphanumeric);
        GameObject& label = object.CreateChild("Text");
        label.transform().SetFill();
        field.SetTextComponent(&label.AddComponent<Text>());
        UiTestScene::AddPanel(canvas, "Plain", {0, 300}, {100, 100});
    });
    std::string ended;
    auto& field = *ui.Find("Canvas/Code").GetComponent<InputField>();
    field.onEndEdit.Add([&](const std::string& text) { ended = text; });
    ASSERT_TRUE(ui.events().SimulateType("Test/Canvas/Code", "AB-12 cd").ok());
    EXPECT_EQ(ended, "AB12cd");
    // SimulateType leaves the field unselected after the submit, so it no longer has the focus.
    EXPECT_FALSE(field.isFocused());
    // A bare panel has no text handler and is refused before it would be clicked.
    const base::Status plain = ui.events().SimulateType("Test/Canvas/Plain", "x");
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error().message, "Test/Canvas/Plain takes no text");
}

}  // namespace
}  // namespace engine::ui
