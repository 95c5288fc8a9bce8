/*
 * Checks that the busy icon moves to the centre, turns at its default speed and picks up turning
 * again after its overlay was hidden. The angle is read from the icon's own transform, which the
 * component turns because its image sits on the same object.
 */
#include "game/system/IndicatorIcon.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/testing/UiTestScene.h"

namespace game {
namespace {

using engine::ui::testing::UiTestScene;

class IndicatorIconTest : public testing::Test {
protected:
    IndicatorIconTest()
        : ui([](engine::Scene&, engine::GameObject& canvas) {
              engine::GameObject& overlay = canvas.CreateChild("Overlay");
              // Placed off centre on purpose, so that the move to (0, 0) can be seen.
              engine::GameObject& icon = UiTestScene::AddPanel(overlay, "Icon", {40, 30}, {80, 80});
              icon.AddComponent<IndicatorIcon>().m_imageIcon =
                  icon.GetComponent<engine::ui::Image>();
          }) {}

    engine::GameObject& icon() { return ui.Find("Canvas/Overlay/Icon"); }
    float angle() { return icon().transform().localRotation(); }

    UiTestScene ui;
};

TEST_F(IndicatorIconTest, TurnsClockwiseOnceASecondFromTheCentre) {
    ui.player().RunFrames(1);
    EXPECT_EQ(icon().transform().anchoredPosition(), (engine::Vector2{0, 0}));
    ui.player().RunFor(0.25);
    // Clockwise in a y-up space: the angle goes down from 360.
    EXPECT_NEAR(angle(), 270.0f, 7.0f);
    // One more second at 360 degrees a second is a whole turn, so the angle comes back to about
    // 270 and must have wrapped into 0 to 360.
    ui.player().RunFor(1.0);
    EXPECT_NEAR(angle(), 270.0f, 7.0f);
    EXPECT_GE(angle(), 0.0f);
    EXPECT_LT(angle(), 360.0f);
}

// Hiding the overlay ends the turning routine, so the angle changes afterwards only if OnEnable
// starts a new one.
TEST_F(IndicatorIconTest, ShowsAndTurnsAgainWhenTheOverlayIsShownAgain) {
    ui.player().RunFor(0.1);
    engine::GameObject& overlay = ui.Find("Canvas/Overlay");
    overlay.SetActive(false);
    ui.player().RunFrames(5);
    overlay.SetActive(true);
    EXPECT_TRUE(icon().activeInHierarchy());
    const float before = angle();
    ui.player().RunFor(0.1);
    EXPECT_NE(angle(), before);
}

}  // namespace
}  // namespace game
