/*
 * Drives a ScrollRect with simulated touches, wheel notches and position calls, then checks where
 * the content ends up and what can be seen or hit. In the fixture, Move feeds one finger to the
 * event system and contentY reads the result back. The content is 2000 units tall in a 400-unit
 * view, so its position runs from 0 at the top to 2000 - 400 = 1600 at the bottom, while the
 * normalized position runs from 1 down to 0. The pixel test builds its own scene.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// A 400x400 viewport at the centre with a 400x2000 content, its top at the viewport's top.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest()
        : m_ui([](Scene&, GameObject& canvas) {
              GameObject& view = UiTestScene::AddPanel(canvas, "Scroll", {0, 0}, {400, 400});
              auto& scroll = view.AddComponent<ScrollRect>();
              GameObject& content = view.CreateChild("Content");
              // Top anchors and a top pivot make an anchored y of 0 mean "top edges aligned"; a
              // larger y has moved the content up, towards its end.
              content.transform().SetAnchors({0, 1}, {1, 1});
              content.transform().SetPivot({0.5f, 1});
              content.transform().SetSizeDelta({0, 2000});
              GameObject& item = UiTestScene::AddPanel(content, "Item", {0, -100}, {300, 100});
              item.AddComponent<Button>();
              scroll.SetContent(&content.transform());
              // With one axis left, contentY alone describes the scroll position.
              scroll.SetHorizontal(false);
          }) {}

    ScrollRect& scroll() { return *m_ui.Find("Canvas/Scroll").GetComponent<ScrollRect>(); }
    float contentY() { return m_ui.Find("Canvas/Scroll/Content").transform().anchoredPosition().y; }
    void Move(float y, bool pressed) {
        // The pointer id stays 1, so successive calls form one gesture: press, moves, then the
        // release.
        m_ui.events().ProcessPointers(
            {{1, UiTestScene::Screen({0, y}), pressed, PointerInput::Kind::Touch}});
    }

    UiTestScene m_ui;
};

TEST_F(ScrollRectTest, DragsTheContentAndKeepsScrollingAfterRelease) {
    int clicks = 0;
    m_ui.Find("Canvas/Scroll/Content/Item").GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 1);
    Move(100, true);  // on the item
    for (int step = 1; step <= 5; ++step) {
        Move(100 + step * 40.0f, true);
        // A frame between moves lets time pass while the finger travels 40 units, which gives the
        // release a speed to carry on with.
        m_ui.player().RunFrames(1);
    }
    // The drag counts from the press, 300 - 100 = 200, so the distance that turned the press into
    // a drag is not lost.
    EXPECT_FLOAT_EQ(contentY(), 200);
    Move(300, false);
    EXPECT_EQ(clicks, 0);  // the drag took the press from the button
    const float released = contentY();
    m_ui.player().RunFrames(30);
    EXPECT_GT(contentY(), released + 50);  // inertia
    const float later = contentY();
    m_ui.player().RunFrames(600);
    // Ten seconds of frames must end in a full stop, not an endless crawl.
    EXPECT_FLOAT_EQ(scroll().velocity().y, 0);
    EXPECT_GE(contentY(), later);
    // The end of the range, 1600, plus a little room for rounding.
    EXPECT_LE(contentY(), 1600.01f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnds) {
    scroll().SetMovementType(ScrollRect::MovementType::Clamped);
    // No inertia, so the positions below come from the drag and the setters alone.
    scroll().SetInertia(false);
    Move(0, true);
    Move(-300, true);  // pulls the content down past its top end
    Move(-300, false);
    EXPECT_FLOAT_EQ(contentY(), 0);
    scroll().SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(contentY(), 1600);
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 0, 1e-5f);
    scroll().SetVerticalNormalizedPosition(0.25f);
    // Normalized values count from the bottom: (1 - 0.25) * 1600 = 1200.
    EXPECT_FLOAT_EQ(contentY(), 1200);
}

TEST_F(ScrollRectTest, ElasticOvershootSpringsBack) {
    // Elastic is the default movement type, so nothing has to be set here.
    Move(0, true);
    Move(-300, true);
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -300);  // a rubber band, not the whole pull
    Move(-300, false);
    m_ui.player().RunFrames(120);
    // The spring closes in on the end gradually, hence a tolerance instead of equality.
    EXPECT_NEAR(contentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, TheMouseWheelScrollsWithinTheEnds) {
    scroll().SetMovementType(ScrollRect::MovementType::Clamped);
    m_ui.events().SendScroll(UiTestScene::Screen({0, 0}), {0, -2});  // rolling down
    // Two notches at the default sensitivity of 60 units move the content by 120.
    EXPECT_FLOAT_EQ(contentY(), 120);
    m_ui.events().SendScroll(UiTestScene::Screen({0, 0}), {0, 5});
    // Five notches back would give 120 - 300 = -180; clamping stops at 0.
    EXPECT_FLOAT_EQ(contentY(), 0);
    m_ui.events().SendScroll(UiTestScene::Screen({600, 0}), {0, -2});  // not over the list
    EXPECT_FLOAT_EQ(contentY(), 0);
}

TEST(ScrollRectDrawTest, PixelsOutsideTheViewportStayUntouched) {
    auto target = OffscreenTarget::Create(192, 108, OffscreenTarget::Text::None);
    ASSERT_TRUE(target.ok());
    // At a tenth of a pixel per unit the 400x400 viewport covers pixels 76..116 by 34..74.
    UiTestScene ui(
        [](Scene&, GameObject& canvas) {
            // A clear viewport panel leaves the content as the only source of red.
            GameObject& view =
                UiTestScene::AddPanel(canvas, "Scroll", {0, 0}, {400, 400}, Color::Clear());
            auto& scroll = view.AddComponent<ScrollRect>();
            // At 180x100 pixels the content would nearly fill the target if it were not cut to the
            // viewport.
            GameObject& content =
                UiTestScene::AddPanel(view, "Content", {0, 0}, {1800, 1000}, Color{1, 0, 0, 1});
            scroll.SetContent(&content.transform());
        },
        {192, 108});
    UiRenderer renderer((*target)->renderer(), nullptr);
    renderer.RenderFrame(ui.player().sceneManager());
    ASSERT_TRUE((*target)->Capture().ok());
    int outside = 0, inside = 0;
    for (int y = 0; y < 108; ++y) {
        for (int x = 0; x < 192; ++x) {
            const bool inView = x >= 76 && x < 116 && y >= 34 && y < 74;
            const bool red = (*target)->Pixel(x, y)[0] == 255;
            if (inView && red) ++inside;
            if (!inView && red) ++outside;
        }
    }
    // Counting both sides matters: the outside count alone would also pass if nothing were drawn.
    EXPECT_EQ(inside, 40 * 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewportCannotBeClicked) {
    // Scrolling to the bottom takes the item, which sits near the start of the content, out of
    // view, so the simulated click has to report a failure.
    scroll().SetVerticalNormalizedPosition(0);
    const base::Status status =
        m_ui.events().SimulateClick(m_ui.Find("Canvas/Scroll/Content/Item"));
    EXPECT_FALSE(status.ok());
}

}  // namespace
}  // namespace engine::ui
