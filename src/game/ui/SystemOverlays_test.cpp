// The busy overlay on a waiting screen: drawn only when its ring of dots moves on.
#include "game/ui/SystemOverlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/testing/UiTestScene.h"
#include "game/system/Indicator.h"
#include "game/ui/DialogLayout.h"

namespace game {
namespace {

using engine::ui::testing::UiTestScene;

TEST(BusyIndicatorFrames, AShownIndicatorIsDrawnOnlyAtEachStepOfItsRing) {
    const auto layout = std::make_shared<DialogLayout>();
    UiTestScene ui([layout](engine::Scene&, engine::GameObject& canvas) {
        BuildSystemOverlays(canvas, layout);
    });
    auto& player = ui.player();
    auto drawsOver = [&player](int frames) {
        const auto before = player.drawnFrames();
        player.RunFrames(frames);
        return player.drawnFrames() - before;
    };
    drawsOver(10);
    EXPECT_EQ(drawsOver(60), 0);

    Indicator::instance()->Disp();
    const engine::GameObject* ring = &ui.Find("Canvas/Indicator/Overlay/Plate/Icon");
    EXPECT_GE(drawsOver(1), 1);
    // A second of waiting: the ring moves on one dot at a time, a full turn a second, and only
    // those frames are drawn (and the frames it moves in are drawn, every one).
    const int steps = layout->indicator.dots;
    const float start = ring->transform().localRotation();
    int moves = 0;
    const auto before = player.drawnFrames();
    for (int frame = 0; frame < 60; ++frame) {
        const float angle = ring->transform().localRotation();
        player.RunFrames(1);
        if (ring->transform().localRotation() != angle) ++moves;
    }
    EXPECT_EQ(player.drawnFrames() - before, moves);
    EXPECT_GE(moves, steps - 1);
    EXPECT_LE(moves, steps + 1);
    // Clockwise: the angle goes down by a dot's spacing per step.
    const float spacing = 360.0f / static_cast<float>(steps);
    player.RunFor(1.0 / 60.0 * 3);
    const float turned = start - ring->transform().localRotation();
    EXPECT_NEAR(std::remainder(turned, spacing), 0.0f, 0.01f) << turned;

    Indicator::instance()->Hide();
    EXPECT_GE(drawsOver(1), 1);
    EXPECT_EQ(drawsOver(60), 0);
}

}  // namespace
}  // namespace game
