/*
 * Drives InputSystem through its Inject calls alone, with no window or SDL, and checks what the
 * read side answers. Each test plays a short run of frames: Frame() starts a new one, the injected
 * events follow, and the reads are checked before the next Frame(). State carries over from frame
 * to frame inside a test, so its steps depend on their order. The fixture builds a new InputSystem
 * for each test, so nothing carries over between tests.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Type = PointerEvent::Type;

class InputSystemTest : public testing::Test {
protected:
    void Frame() { m_input.BeginFrame(); }
    // Reduces the frame's pointer events to their types, in order, so one comparison checks the
    // sequence and also that nothing extra was reported.
    std::vector<Type> EventTypes() const {
        std::vector<Type> types;
        for (const PointerEvent& e : m_input.pointerEvents()) types.push_back(e.type);
        return types;
    }
    InputSystem m_input;
};

TEST_F(InputSystemTest, MouseIsATouchOnlyWhileHeld) {
    m_input.InjectMouseMove({10, 10});
    EXPECT_EQ(m_input.touchCount(), 0);
    EXPECT_EQ(EventTypes(), (std::vector<Type>{Type::Move}));  // hover still reaches the UI

    Frame();
    m_input.InjectMouseDown({10, 10});
    ASSERT_EQ(m_input.touchCount(), 1);
    EXPECT_EQ(m_input.GetTouch(0).fingerId, InputSystem::MouseId);
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Began);

    Frame();
    m_input.InjectMouseMove({25, 12});
    m_input.InjectMouseMove({30, 14});
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves add up to one delta, measured from where the frame began: (30, 14) - (10, 10) =
    // (20, 4).
    EXPECT_EQ(m_input.GetTouch(0).deltaPosition, (Vector2{20, 4}));
    EXPECT_EQ(m_input.GetTouch(0).pressPosition, (Vector2{10, 10}));

    Frame();
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(m_input.GetTouch(0).deltaPosition, (Vector2{0, 0}));
    m_input.InjectMouseUp({31, 14});
    // A lifted touch stays listed as Ended for the rest of its frame, so readers can see the end;
    // the next Frame() drops it.
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Ended);
    // The button came up at (31, 14) while the last known position was (30, 14), so a Move is
    // reported ahead of the Up.
    EXPECT_EQ(EventTypes(), (std::vector<Type>{Type::Move, Type::Up}));

    Frame();
    EXPECT_EQ(m_input.touchCount(), 0);
    m_input.InjectMouseUp({31, 14});  // a stray up changes nothing
    EXPECT_TRUE(m_input.pointerEvents().empty());
}

TEST_F(InputSystemTest, ControlAddsAMirroredSecondFingerForPinchAndTwist) {
    m_input.InjectKeyDown(Key::LeftControl);
    m_input.InjectMouseDown({100, 100});
    ASSERT_EQ(m_input.touchCount(), 2);
    EXPECT_EQ(m_input.GetTouch(1).fingerId, InputSystem::EmulatedFingerId);
    EXPECT_EQ(m_input.GetTouch(1).position, (Vector2{100, 100}));

    // Dragging away spreads both fingers around the press point: a pinch outwards.
    Frame();
    m_input.InjectMouseMove({130, 100});
    // The mirrored position is twice the press point minus the mouse: (200 - 130, 200 - 100) =
    // (70, 100).
    EXPECT_EQ(m_input.GetTouch(1).position, (Vector2{70, 100}));
    EXPECT_EQ(m_input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Vector2::Distance(m_input.GetTouch(0).position, m_input.GetTouch(1).position),
                    60.0f);

    // Circling turns the pair about the press point: a twist by the same angle.
    Frame();
    m_input.InjectMouseMove({100, 130});
    const Vector2 a = m_input.GetTouch(0).position, b = m_input.GetTouch(1).position;
    EXPECT_EQ(b, (Vector2{100, 70}));
    // The line from the emulated finger to the mouse was (60, 0) and is now (0, 60), so its angle
    // went from 0 to 90 degrees.
    const float angle = std::atan2(a.y - b.y, a.x - b.x) * 180.0f / std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(angle, 90.0f);

    // Letting go of Control lifts the emulated finger; the mouse stays down.
    Frame();
    m_input.InjectKeyUp(Key::LeftControl);
    EXPECT_EQ(m_input.FindTouch(InputSystem::EmulatedFingerId)->phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(m_input.touchCount(), 1);
    EXPECT_EQ(m_input.GetTouch(0).fingerId, InputSystem::MouseId);

    // Control pressed mid-drag mirrors around where the drag began, not where it is.
    m_input.InjectKeyDown(Key::RightControl);
    ASSERT_EQ(m_input.touchCount(), 2);
    // The mouse is still at (100, 130) and the press point at (100, 100), which puts the new
    // finger at (200 - 100, 200 - 130).
    EXPECT_EQ(m_input.GetTouch(1).position, (Vector2{100, 70}));
    EXPECT_EQ(m_input.GetTouch(1).phase, TouchPhase::Began);

    // Releasing the mouse ends both.
    Frame();
    m_input.InjectMouseUp({100, 130});
    // The mouse comes up where it already was, so no Move precedes the two Ups.
    EXPECT_EQ(EventTypes(), (std::vector<Type>{Type::Up, Type::Up}));
    Frame();
    EXPECT_EQ(m_input.touchCount(), 0);
}

TEST_F(InputSystemTest, EmulationCanBeSwitchedOff) {
    m_input.SetSecondFingerEmulation(InputSystem::SecondFingerEmulation::Off);
    m_input.InjectKeyDown(Key::LeftControl);
    m_input.InjectMouseDown({10, 10});
    m_input.InjectMouseMove({20, 10});
    EXPECT_EQ(m_input.touchCount(), 1);
}

TEST_F(InputSystemTest, FingersGetSmallIdsThatAreReused) {
    // The platform's keys can be large; callers see 2 and 3 instead, handed out from FirstFingerId
    // upwards.
    m_input.InjectTouchDown(9001, {10, 10});
    m_input.InjectTouchDown(9002, {50, 50});
    ASSERT_EQ(m_input.touchCount(), 2);
    EXPECT_EQ(m_input.GetTouch(0).fingerId, InputSystem::FirstFingerId);
    EXPECT_EQ(m_input.GetTouch(1).fingerId, InputSystem::FirstFingerId + 1);

    Frame();
    m_input.InjectTouchMove(9002, {60, 55});
    m_input.InjectTouchUp(9001, {10, 10});
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(m_input.GetTouch(1).phase, TouchPhase::Moved);

    Frame();
    // The Frame() above dropped finger 9001, which frees id 2 for this one. The list is ordered by
    // when touches began, not by id, so id 3 now comes first.
    m_input.InjectTouchDown(9003, {5, 5});
    ASSERT_EQ(m_input.touchCount(), 2);
    EXPECT_EQ(m_input.GetTouch(0).fingerId, InputSystem::FirstFingerId + 1);  // begin order
    EXPECT_EQ(m_input.GetTouch(1).fingerId, InputSystem::FirstFingerId);      // id reused

    m_input.InjectTouchCancel(9002);
    m_input.InjectTouchMove(4242, {1, 1});  // unknown finger: ignored
    EXPECT_EQ(m_input.FindTouch(InputSystem::FirstFingerId + 1)->phase, TouchPhase::Canceled);
    EXPECT_EQ(EventTypes(), (std::vector<Type>{Type::Down, Type::Cancel}));
}

TEST_F(InputSystemTest, LosingFocusCancelsHeldPointersAndKeysOnce) {
    std::vector<bool> changes;
    m_input.SetFocusHandler([&](bool focused) { changes.push_back(focused); });
    // Control goes down before the mouse so that the emulated finger exists as well: with the
    // touch below, three pointers are held.
    m_input.InjectKeyDown(Key::LeftControl);
    m_input.InjectMouseDown({10, 10});
    m_input.InjectTouchDown(7, {40, 40});
    Frame();
    m_input.InjectFocusLost();
    // The repeated loss must add neither a second set of Cancel events nor a second call of the
    // focus handler.
    m_input.InjectFocusLost();
    EXPECT_FALSE(m_input.isFocused());
    EXPECT_FALSE(m_input.GetKey(Key::LeftControl));
    EXPECT_TRUE(m_input.GetKeyUp(Key::LeftControl));
    EXPECT_FALSE(m_input.isMouseButtonHeld());
    for (int i = 0; i < m_input.touchCount(); ++i) {
        EXPECT_EQ(m_input.GetTouch(i).phase, TouchPhase::Canceled);
    }
    // This also pins the number of touches, which the loop above would not notice if the list were
    // empty.
    EXPECT_EQ(EventTypes(), (std::vector<Type>{Type::Cancel, Type::Cancel, Type::Cancel}));
    Frame();
    EXPECT_EQ(m_input.touchCount(), 0);
    m_input.InjectFocusGained();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The loss was reported in the previous frame and cleared by Frame(), so only the gain is
    // left.
    ASSERT_EQ(m_input.windowEvents().size(), 1u);
    EXPECT_EQ(m_input.windowEvents()[0].type, WindowEvent::Type::FocusGained);
}

TEST_F(InputSystemTest, KeysGoDownOnceAndRepeatOnlyAsEvents) {
    m_input.InjectKeyDown(Key::Escape);
    EXPECT_TRUE(m_input.GetKeyDown(Key::Escape));
    Frame();
    m_input.InjectKeyDown(Key::Escape, InputSystem::Repeat::Yes);
    // A repeat shows up in keyEvents() but does not count as a new press, so code that acts on
    // GetKeyDown fires once per physical press.
    EXPECT_FALSE(m_input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(m_input.GetKey(Key::Escape));
    ASSERT_EQ(m_input.keyEvents().size(), 1u);
    EXPECT_TRUE(m_input.keyEvents()[0].repeat);
    Frame();
    m_input.InjectKeyUp(Key::Escape);
    EXPECT_TRUE(m_input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(m_input.GetKey(Key::Escape));
}

// Counts the calls that reach the backend. caretX starts at -1 so that a caret call that never
// arrives can be told from one at x = 0.
class RecordingBackend : public InputSystem::TextInputBackend {
public:
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    void SetCaretRect(int x, int, int, int) override { caretX = x; }
    int starts = 0, stops = 0, caretX = -1;
};

TEST_F(InputSystemTest, TextInputComposesThenCommits) {
    RecordingBackend backend;
    m_input.SetTextInputBackend(&backend);
    m_input.StartTextInput();
    // Starting while already active must not reach the backend again, hence one start below.
    m_input.StartTextInput();
    m_input.SetTextInputCaret(120, 0, 2, 30);
    EXPECT_EQ(backend.starts, 1);
    EXPECT_EQ(backend.caretX, 120);

    m_input.InjectComposition("にほん", 3, 0);
    EXPECT_EQ(m_input.composition(), (Composition{"にほん", 3, 0}));
    // Each composition replaces the one before it, and none of them counts as committed text.
    m_input.InjectComposition("日本", 2, 0);
    EXPECT_TRUE(m_input.committedText().empty());
    // Committing ends the composition, so the same characters are not held both as committed and
    // as pending text.
    m_input.InjectText("日本");
    m_input.InjectText("a");
    EXPECT_EQ(m_input.committedText(), (std::vector<std::string>{"日本", "a"}));
    EXPECT_TRUE(m_input.composition().text.empty());
    Frame();
    EXPECT_TRUE(m_input.committedText().empty());

    m_input.InjectComposition("か", 1, 0);
    m_input.StopTextInput();  // an abandoned composition is dropped
    EXPECT_TRUE(m_input.composition().text.empty());
    EXPECT_EQ(backend.stops, 1);
    EXPECT_FALSE(m_input.isTextInputActive());
    // The input system only borrows the backend, and this one is a local that dies before m_input
    // does.
    m_input.SetTextInputBackend(nullptr);
}

}  // namespace
}  // namespace engine
