/*
 * Checks the touch block and the busy indicator by what a player would notice: whether a simulated
 * click still reaches a button lying under them. The fixture builds the three on one canvas, and
 * Click reports whether the button's own handler ran.
 */
#include "game/system/BlockRaycastMask.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/system/Indicator.h"

namespace game {
namespace {

using engine::ui::testing::UiTestScene;

// A button under a full-screen touch block and a busy indicator, as the system scene has them.
class TouchBlockTest : public testing::Test {
protected:
    TouchBlockTest()
        : ui([this](engine::Scene&, engine::GameObject& canvas) {
              auto& button = UiTestScene::AddPanel(canvas, "Button", {0, 0}, {300, 120})
                                 .AddComponent<engine::ui::Button>();
              button.onClick.Add([this] { ++clicks; });
              auto& indicator = canvas.CreateChild("Indicator").AddComponent<Indicator>();
              // Stands in for the configured overlay: a filled image that catches clicks while its
              // object is active.
              indicator.m_template = [](engine::GameObject& parent) -> engine::GameObject& {
                  engine::GameObject& overlay = parent.CreateChild("Overlay");
                  overlay.transform().SetFill();
                  overlay.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.3f});
                  return overlay;
              };
              // The mask is given no image, so it has to find the one on its own object.
              engine::GameObject& block = UiTestScene::AddFullPanel(canvas, "Block");
              block.AddComponent<BlockRaycastMask>();
          }) {}

    // Clicks the button through the event system; true when it reached the button.
    bool Click() {
        // Comparing with the earlier count shows that the handler ran exactly once for this click.
        const int before = clicks;
        const auto status = ui.events().SimulateClick(ui.Find("Canvas/Button"));
        return status.ok() && clicks == before + 1;
    }

    BlockRaycastMask& mask() { return *BlockRaycastMask::instance(); }

    UiTestScene ui;
    int clicks = 0;
};

// The count goes 1, 2, 1 and is still blocking, then reaches 0 and lets the click through.
TEST_F(TouchBlockTest, StartsOffAndCountsNestedBlocks) {
    EXPECT_TRUE(Click());
    mask().On();
    mask().On();
    mask().Off();
    EXPECT_TRUE(mask().isBlocking());
    EXPECT_FALSE(Click());
    EXPECT_EQ(clicks, 1);
    mask().Off();
    EXPECT_FALSE(mask().isBlocking());
    EXPECT_TRUE(Click());
}

// The extra Off takes the count from 0 to -1; the next On brings it to 0, which already blocks.
TEST_F(TouchBlockTest, ExtraOffGoesNegativeAndTheNextOnBlocksAgain) {
    mask().Off();
    EXPECT_EQ(mask().referenceCount(), -1);
    EXPECT_FALSE(mask().isBlocking());
    EXPECT_TRUE(Click());
    mask().On();
    EXPECT_EQ(mask().referenceCount(), 0);
    EXPECT_TRUE(mask().isBlocking());
    EXPECT_FALSE(Click());
}

TEST_F(TouchBlockTest, IndicatorIsNotCountedAndStartsHidden) {
    Indicator& indicator = *Indicator::instance();
    EXPECT_FALSE(indicator.isDisplayed());
    // Two requests show it; the first answer hides it while the second still runs.
    indicator.Disp();
    indicator.Disp();
    EXPECT_TRUE(indicator.isDisplayed());
    // The click fails here because of the indicator's overlay, as no block is held.
    EXPECT_FALSE(Click());
    indicator.Hide();
    EXPECT_FALSE(indicator.isDisplayed());
    EXPECT_TRUE(Click());
}

}  // namespace
}  // namespace game
