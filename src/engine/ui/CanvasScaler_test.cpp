/*
 * Runs the scaler through a real canvas for several screens, checking the scale, the resulting
 * canvas size and the mapping between pixels and world positions in both directions.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

// One screen setup with its expected results; the canvas size is the screen divided by the scale.
struct ScaleCase {
    Vector2 screen;
    float match;
    CanvasScaler::Orientation orientation;
    float scale;         // screen pixels per unit
    Vector2 canvasSize;  // units
};

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTest, SizesTheCanvasFromTheReferenceResolution) {
    const ScaleCase c = GetParam();
    testing::UiTestScene ui(
        [&](Scene&, GameObject& canvas) {
            auto* scaler = canvas.GetComponent<CanvasScaler>();
            scaler->SetMatchWidthOrHeight(c.match);
            scaler->SetOrientation(c.orientation);
            // A corner marker at the top right, to check screen mapping.
            GameObject& marker = canvas.CreateChild("Corner");
            // Anchored to the corner with no offset, so its position is the corner itself,
            // whatever size the canvas gets.
            marker.transform().SetAnchoredRect({1, 1}, {0, 0}, {10, 10});
        },
        c.screen);
    Canvas& canvas = *ui.Find("Canvas").GetComponent<Canvas>();
    // Asking for the scale also refreshes the canvas, so the rectangle read next has the size for
    // this screen.
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    const Rect rect = canvas.transform().rect();
    EXPECT_NEAR(rect.width, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(rect.height, c.canvasSize.y, 0.05f);
    const Vector2 corner =
        canvas.WorldToScreen(ui.Find("Canvas/Corner").transform().position().xy());
    // Screen positions start at the lower left, so the top right corner maps to the screen size
    // itself.
    EXPECT_NEAR(corner.x, c.screen.x, 0.01f);
    EXPECT_NEAR(corner.y, c.screen.y, 0.01f);
    const Vector2 back = canvas.ScreenToWorld(corner);
    // The canvas is centred on the world origin, which puts its right edge at half its width.
    EXPECT_NEAR(back.x, rect.width / 2, 0.01f);
}

using O = CanvasScaler::Orientation;
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScaleCase{{1920, 1080}, 0, O::Landscape, 1, {1920, 1080}},
                      ScaleCase{{1280, 720}, 0, O::Landscape, 2.0f / 3, {1920, 1080}},
                      // A taller screen: matching the width keeps 1920 units across, matching
                      // the height keeps 1080 units up.
                      ScaleCase{{1440, 1080}, 0, O::Landscape, 0.75f, {1920, 1440}},
                      ScaleCase{{1440, 1080}, 1, O::Landscape, 1, {1440, 1080}},
                      // Halfway in log space: the geometric mean of 0.75 and 1.
                      ScaleCase{{1440, 1080}, 0.5f, O::Landscape, 0.8660254f, {1662.77f, 1247.08f}},
                      ScaleCase{{1080, 1920}, 0, O::Portrait, 1, {1080, 1920}},
                      ScaleCase{{540, 960}, 1, O::Portrait, 0.5f, {1080, 1920}}));

}  // namespace
}  // namespace engine::ui
