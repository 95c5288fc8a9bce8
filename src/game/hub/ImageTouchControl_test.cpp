/*
 * Plays scripted fingers over a small test canvas, frame by frame, and checks what the touch
 * components make of them: transforms, flags, counts and raised events. TouchWorld keeps the
 * finger positions between frames, hands them to the event system and then runs the player, so a
 * test only places fingers, lets time pass and reads the result. The pinch and flick limits are
 * tables of cases sharing one test body each. Tests that need an exact moment, such as the state
 * between an event and the next frame, bypass the helper and call the event system or the
 * component directly.
 */
#include "game/hub/ImageTouchControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/hub/ARImageTouchControl.h"
#include "game/hub/FlickRect.h"
#include "game/hub/TapEffect.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::PointerInput;
using engine::ui::testing::UiTestScene;

// Time in these tests is counted in such steps: the 0.1 s gesture delay is 6 frames, the 0.3 s tap
// window 18 and the 0.5 s long touch 30.
constexpr float Frame = 1.0f / 60.0f;

// A picture in the middle of a 1920×1080 canvas (one unit a pixel) and the fingers on the
// screen, fed to the event system frame by frame.
class TouchWorld {
public:
    TouchWorld()
        : m_ui([](engine::Scene&, GameObject& canvas) {
              GameObject& picture = UiTestScene::AddPanel(canvas, "Picture", {0, 0}, {800, 800});
              picture.AddComponent<ImageTouchControl>();
              GameObject& camera = UiTestScene::AddPanel(canvas, "Camera", {0, 0}, {10, 10});
              camera.SetActive(false);
              camera.AddComponent<ARImageTouchControl>();
          }) {
        // The control adds its pointer listeners in Start, so a frame has to pass before the first
        // finger lands or its down event would find no listener.
        Frames(1);
    }

    ImageTouchControl& touch() { return *picture().GetComponent<ImageTouchControl>(); }
    GameObject& picture() { return m_ui.Find("Canvas/Picture"); }
    UiTestScene& ui() { return m_ui; }

    // Finger `id` at a canvas point (origin at the centre); Lift takes it away.
    void Put(int id, Vector2 canvasPoint) { m_fingers[id] = UiTestScene::Screen(canvasPoint); }
    // Takes effect in the next Frames call, which sends the finger once more at its last position
    // as released and then forgets it.
    void Lift(int id) { m_lifted.push_back(id); }
    // Runs frames with the fingers where they are.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            std::vector<PointerInput> pointers;
            for (const auto& [id, position] : m_fingers) pointers.push_back({id, position, true});
            for (int id : m_lifted) {
                pointers.push_back({id, m_fingers[id], false});
                m_fingers.erase(id);
            }
            m_lifted.clear();
            // Pointers go in before the frame runs, so the components' Update already sees this
            // frame's fingers.
            m_ui.events().ProcessPointers(pointers);
            m_ui.player().RunFrame(Frame);
        }
    }
    // Rounds instead of truncating: 0.2 s divided by the float frame time may land just under 12,
    // and a cast alone would then lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }

private:
    UiTestScene m_ui;
    std::map<int, Vector2> m_fingers;
    std::vector<int> m_lifted;
};

// Two fingers on the picture, `start` apart, moving to `end` apart over a second.
template <typename Control>
void Pinch(TouchWorld& world, Control&, float start, float end) {
    // The fingers stay mirrored about the picture's centre, so only their distance changes: from
    // 100 to 700 it grows by 10 units a frame.
    world.Put(1, {-start / 2, 0});
    world.Put(2, {start / 2, 0});
    world.Frames(1);
    for (int step = 1; step <= 60; ++step) {
        const float distance = start + (end - start) * step / 60.0f;
        world.Put(1, {-distance / 2, 0});
        world.Put(2, {distance / 2, 0});
        world.Frames(1);
    }
    // The scale closes only part of the gap each frame, so it needs these still frames to settle
    // before the fingers lift.
    world.Frames(30);
    world.Lift(1);
    world.Lift(2);
    world.Frames(1);
}

// One pinch: the scale and finger distance it begins with, the distance it ends with and the scale
// the picture must settle at.
struct PinchCase {
    const char* name;
    bool camera;  // the camera picture's control, else the character's
    Vector3 startScale;
    float startDistance, endDistance;
    Vector3 expected;
};

class PinchLimitTest : public ::testing::TestWithParam<PinchCase> {};

TEST_P(PinchLimitTest, StopsAtTheLimitOnEveryAxis) {
    const PinchCase c = GetParam();
    TouchWorld world;
    GameObject& target = c.camera ? world.ui().Find("Canvas/Camera") : world.picture();
    if (c.camera) {
        // Both pictures sit at the canvas centre, so the character's is switched off to leave the
        // camera's alone under the fingers.
        world.picture().SetActive(false);
        target.SetActive(true);
        // The camera panel is built 10 units wide, and fingers 100 apart land 50 from its centre,
        // so it must grow to catch them.
        target.transform().SetSizeDelta({800, 800});
    } else {
        world.touch().isEnabledScaling = true;
    }
    target.transform().SetLocalScale(c.startScale);
    // Lets a control that was only just activated start before the pinch begins.
    world.Frames(1);
    Pinch(world, target, c.startDistance, c.endDistance);
    const Vector3 scale = target.transform().localScale();
    // The picture follows the fingers half way each frame, so it ends near the limit, never
    // past it.
    EXPECT_NEAR(scale.x, c.expected.x, 0.01f);
    EXPECT_NEAR(scale.y, c.expected.y, 0.01f);
    EXPECT_NEAR(scale.z, c.expected.z, 0.01f);
    // The size is compared without its sign because a mirrored axis runs to -2; the small margin
    // covers float rounding.
    EXPECT_LE(std::fabs(scale.x), 2.0f + 1e-5f);
    EXPECT_GE(std::fabs(scale.x), (c.camera ? 1.0f : ImageTouchControl::MinScale) - 1e-5f);
}

// Each case asks for more than the limit allows. Spreading from 100 to 700 is sevenfold against a
// limit of 2, and closing from 600 to 100 at scale 1.5 would give 0.25 against the camera's limit
// of 1. The second case starts at 380 because a picture of 800 units at scale 0.5 reaches only 200
// from its centre, and each finger lands at 190.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinchLimitTest,
    ::testing::Values(
        PinchCase{"OutToTwice", false, {1, 1, 1}, 100, 700, {2, 2, 2}},
        PinchCase{"InToATenth", false, {0.5f, 0.5f, 0.5f}, 380, 2, {0.1f, 0.1f, 0.1f}},
        PinchCase{"CameraOutToTwice", true, {1, 1, 1}, 100, 700, {2, 2, 2}},
        PinchCase{"CameraInStopsAtOne", true, {1.5f, 1.5f, 1}, 600, 100, {1, 1, 1}},
        PinchCase{"MirroredCameraStaysMirrored", true, {1, -1, 1}, 100, 700, {2, -2, 2}},
        PinchCase{"MirroredCameraInKeepsItsSign", true, {1.5f, -1.5f, 1}, 600, 100, {1, -1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Coinciding fingers give a distance of 0, which must not end up as a divisor, and a line without
// direction. When finger 2 then jumps 190 units away, the scale must still be exactly 1 and the
// rotation a finite number.
TEST(ImageTouchControlTest, FingersAtOneSpotNeitherScaleNorTurn) {
    TouchWorld world;
    world.touch().isEnabledScaling = true;
    world.touch().isEnabledRotation = true;
    world.Put(1, {10, 10});
    world.Put(2, {10, 10});
    world.Seconds(0.5f);
    world.Put(2, {200, 10});
    world.Frames(2);
    const Vector3 scale = world.picture().transform().localScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_TRUE(std::isfinite(world.picture().transform().localRotation()));
}

TEST(ImageTouchControlTest, TwistTurnsThePictureWithTheFingers) {
    TouchWorld world;
    world.touch().isEnabledRotation = true;
    world.Put(1, {100, 0});
    world.Put(2, {-100, 0});
    // Twelve frames outlast the 6-frame gesture delay, so the coroutine is already following when
    // the twist begins.
    world.Seconds(0.2f);
    // A quarter turn counter-clockwise, across the line's ±180° point for finger 1 → 2.
    for (int step = 1; step <= 30; ++step) {
        const float radians = 3.14159265f / 2 * step / 30.0f;
        world.Put(1, {100 * std::cos(radians), 100 * std::sin(radians)});
        world.Put(2, {-100 * std::cos(radians), -100 * std::sin(radians)});
        world.Frames(1);
    }
    // Gives the coroutine one more turn after the last move, so the check does not hang on the
    // order of steps within a frame. Thirty steps of 3° make the 90°.
    world.Frames(1);
    EXPECT_NEAR(world.picture().transform().localRotation(), 90.0f, 0.01f);
    // Switched off, the fingers turn nothing more.
    world.touch().isEnabledRotation = false;
    // Update stops the coroutine only when it next sees the switch, so a frame passes before the
    // fingers swing back by a quarter turn.
    world.Frames(1);
    world.Put(1, {100, 0});
    world.Put(2, {-100, 0});
    world.Frames(2);
    EXPECT_NEAR(world.picture().transform().localRotation(), 90.0f, 0.01f);
}

TEST(ImageTouchControlTest, OneFingerDragsThePictureAndResetPutsItBack) {
    TouchWorld world;
    world.touch().isEnabledTranslate = true;
    world.Put(1, {0, 0});
    world.Seconds(0.2f);
    // Ten steps of (30, -10) add up to (300, -100); at one canvas unit per pixel the picture moves
    // exactly as far as the finger.
    for (int step = 1; step <= 10; ++step) {
        world.Put(1, {30.0f * step, -10.0f * step});
        world.Frames(1);
    }
    world.Frames(1);
    const Vector3 moved = world.picture().transform().localPosition();
    EXPECT_NEAR(moved.x, 300.0f, 0.01f);
    EXPECT_NEAR(moved.y, -100.0f, 0.01f);
    world.touch().ResetTransform();
    // An exact comparison works because the saved position is written back, not computed by
    // undoing the steps.
    EXPECT_EQ(world.picture().transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST(ImageTouchControlTest, LongTouchPulsesOnceAfterHalfASecondAndHoldsUntilRelease) {
    TouchWorld world;
    ImageTouchControl& touch = world.touch();
    touch.isEnabledLongTouch = true;
    touch.isEnabledContinuousTouch = true;
    world.Put(1, {0, 0});
    int pulses = 0;
    int firstPulse = -1;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        if (touch.isLongTouchMe()) {
            ++pulses;
            if (firstPulse < 0) firstPulse = frame;
        }
    }
    EXPECT_EQ(pulses, 1);
    // 0.5 s of held frames: about the 30th frame.
    EXPECT_NEAR(firstPulse, 29, 1);
    EXPECT_TRUE(touch.isLongTouchMeHold());
    world.Lift(1);
    world.Frames(1);
    EXPECT_FALSE(touch.isLongTouchMeHold());
    // The hold kept the repeated-tap count from starting again: its window ran out long ago.
    EXPECT_EQ(touch.continuousTouchMeCount(), 0);
}

// Dragging has to be on too, since the drag coroutine is what measures the movement and cancels
// the long touch. The 9 frames before the jump get past its 6-frame delay but stay well short of
// the 30 a long touch takes.
TEST(ImageTouchControlTest, ATouchThatMovesTooFarIsNoLongTouch) {
    TouchWorld world;
    ImageTouchControl& touch = world.touch();
    touch.isEnabledLongTouch = true;
    touch.isEnabledTranslate = true;
    world.Put(1, {0, 0});
    world.Seconds(0.15f);
    world.Put(1, {20, 0});  // more than 6 units in one frame
    world.Frames(1);
    bool pulsed = false;
    // The finger stays down and still for a full second: a cancelled long touch must not begin
    // again until it is released.
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        pulsed = pulsed || touch.isLongTouchMe();
    }
    EXPECT_FALSE(pulsed);
}

TEST(ImageTouchControlTest, TapsWithinTheWindowCountUpAndTheCountDropsAfterTheLast) {
    TouchWorld world;
    ImageTouchControl& touch = world.touch();
    touch.isEnabledContinuousTouch = true;
    int highest = 0;
    for (int tap = 0; tap < 3; ++tap) {
        // Each tap begins 0.2 s (12 frames) after the previous one: 3 frames down, 9 up.
        world.Put(1, {0, 0});
        world.Frames(3);
        // Read while the finger is down, so the highest value shows that a held finger adds one
        // tap and not one per frame.
        highest = std::max(highest, touch.continuousTouchMeCount());
        world.Lift(1);
        world.Frames(9);
    }
    EXPECT_EQ(highest, 3);
    // The third tap began 12 frames ago; the window is 18 frames.
    world.Frames(4);
    EXPECT_EQ(touch.continuousTouchMeCount(), 3);
    world.Frames(4);
    EXPECT_EQ(touch.continuousTouchMeCount(), 0);
}

TEST(ImageTouchControlTest, TwoFingersDownInOneFrameAreBothCounted) {
    TouchWorld world;
    world.Put(1, {-50, 0});
    world.Put(2, {50, 0});
    std::vector<PointerInput> pointers = {{1, UiTestScene::Screen({-50, 0}), true},
                                          {2, UiTestScene::Screen({50, 0}), true}};
    // Sent without running a frame, so both counts are read before LateUpdate closes the frame on
    // the pointer list.
    world.ui().events().ProcessPointers(pointers);
    EXPECT_EQ(world.touch().touchMeCountOneFrame(), 2);
    EXPECT_EQ(world.touch().touchMeCount(), 2);
}

TEST(ImageTouchControlTest, NoTouchStaysCountedAfterDisableOrPause) {
    TouchWorld world;
    world.Put(1, {0, 0});
    world.Frames(2);
    ASSERT_EQ(world.touch().touchMeCount(), 1);
    world.touch().SetEnabled(false);
    // No frame runs in between: disabling itself must empty the list, without waiting for an
    // Update.
    EXPECT_EQ(world.touch().touchMeCount(), 0);
    world.touch().SetEnabled(true);
    // The up of a finger that was already forgotten arrives after the control is enabled again and
    // must leave the count at 0.
    world.Lift(1);
    world.Frames(1);
    EXPECT_EQ(world.touch().touchMeCount(), 0);

    world.Put(2, {0, 0});
    world.Frames(1);
    world.touch().OnApplicationPause(true);
    EXPECT_EQ(world.touch().touchMeCount(), 0);
}

TEST(ImageTouchControlTest, OnTheDesktopControlAndTheMouseMakeTheSecondFingerOfAPinch) {
    TouchWorld world;
    world.touch().isEnabledScaling = true;
    engine::InputSystem input;
    engine::ui::InputModule module(input, world.ui().events());
    // Window pixels are y down: canvas (x, y) is window (960 + x, 540 - y).
    const auto frame = [&](const std::function<void()>& events) {
        input.BeginFrame();
        events();
        module.Process();
        world.ui().player().RunFrame(Frame);
    };
    frame([&] { input.InjectMouseDown({1000, 540}); });
    frame([&] { input.InjectKeyDown(engine::Key::LeftControl); });
    EXPECT_EQ(world.touch().touchMeCount(), 2);
    // Lets the gesture delay pass with the mouse still, so the movement that follows is seen as
    // the pinch.
    world.ui().player().RunFor(0.2);
    for (int step = 1; step <= 30; ++step) {
        // The mouse goes from 1000 to 1000 + 8 × 30 = 1240, which is canvas x 40 to 280, moving
        // away from the centre.
        frame([&] { input.InjectMouseMove({1000.0f + 8.0f * step, 540}); });
    }
    EXPECT_GT(world.picture().transform().localScale().x, 1.2f);
    frame([&] {
        input.InjectKeyUp(engine::Key::LeftControl);
        input.InjectMouseUp({1240, 540});
    });
    frame([] {});
    EXPECT_EQ(world.touch().touchMeCount(), 0);
}

// A last drag movement and the flicks it must raise, one letter each in the order they come.
struct FlickCase {
    const char* name;
    Vector2 lastMove;
    std::string flicks;
};

class FlickTest : public ::testing::TestWithParam<FlickCase> {};

TEST_P(FlickTest, RaisesTheFlicksOfTheLastMove) {
    const FlickCase c = GetParam();
    FlickRect flick;
    std::string raised;
    flick.onFlickRight.Add([&] { raised += "R"; });
    flick.onFlickLeft.Add([&] { raised += "L"; });
    flick.onFlickUp.Add([&] { raised += "U"; });
    flick.onFlickDown.Add([&] { raised += "D"; });
    flick.RaiseFlicks(c.lastMove);
    EXPECT_EQ(raised, c.flicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlickTest,
                         ::testing::Values(FlickCase{"RightAndDown", {5, -5}, "RD"},
                                           FlickCase{"LeftOnly", {-9, 4.9f}, "L"},
                                           FlickCase{"UpOnly", {0, 5}, "U"},
                                           FlickCase{"TooSmall", {4.9f, -4.9f}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlickRectTest, ADragEndsWithItsFlickThenItsEndEvent) {
    std::string events;
    UiTestScene ui([&](engine::Scene&, GameObject& canvas) {
        GameObject& area = UiTestScene::AddPanel(canvas, "Area", {0, 0}, {600, 300});
        auto& flick = area.AddComponent<FlickRect>();
        flick.onBeginDrag.Add([&](engine::ui::PointerEventData&) { events += "begin "; });
        flick.onFlickLeft.Add([&] { events += "left "; });
        flick.onEndDrag.Add([&](engine::ui::PointerEventData&) { events += "end"; });
    });
    ASSERT_TRUE(ui.events().SimulateDrag(ui.Find("Canvas/Area"), {-200, 0}, 4).ok());
    // The order is part of the contract: a listener to the end of the drag can rely on the flick
    // having been raised already.
    EXPECT_EQ(events, "begin left end");
}

TEST(TapEffectTest, EveryNewTouchPlaysOneEffectThatRemovesItself) {
    UiTestScene ui([](engine::Scene&, GameObject& canvas) {
        GameObject& layer = canvas.CreateChild("TapEffect");
        layer.transform().SetFill();
        auto& effect = layer.AddComponent<TapEffect>();
        effect.m_template = [](GameObject& parent) -> GameObject& {
            GameObject& spark = parent.CreateChild("Spark");
            spark.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {10, 10});
            auto& particles = spark.AddComponent<engine::ui::ParticleSystem>();
            // Three sparks at once and none afterwards, living 0.3 s, so the effect is over well
            // within the second the test waits at the end.
            particles.settings().burst = 3;
            particles.settings().rate = 0;
            particles.settings().duration = 0.2f;
            particles.settings().lifetimeMin = particles.settings().lifetimeMax = 0.3f;
            return spark;
        };
    });
    ui.player().RunFrame(Frame);
    TapEffect& effect = *TapEffect::instance();
    EXPECT_TRUE(effect.isValid);
    // Two fingers land at once, on nothing the ui catches.
    ui.events().ProcessPointers({{1, {100, 100}, true}, {2, {1500, 900}, true}});
    ui.player().RunFrame(Frame);
    EXPECT_EQ(effect.effectCount(), 2);
    const GameObject& first = *effect.gameObject().children().front();
    // The touch is given from the screen's lower left corner and the position from the layer's
    // centre, hence minus half of 1920 and 1080: (100, 100) becomes (-860, -440).
    EXPECT_NEAR(first.transform().localPosition().x, 100 - 960, 0.5f);
    EXPECT_NEAR(first.transform().localPosition().y, 100 - 540, 0.5f);
    // Held fingers start nothing new.
    ui.events().ProcessPointers({{1, {100, 100}, true}, {2, {1500, 900}, true}});
    ui.player().RunFrame(Frame);
    EXPECT_EQ(effect.effectCount(), 2);
    ui.player().RunFor(1.0);
    EXPECT_EQ(effect.effectCount(), 0);
}

}  // namespace
}  // namespace game
