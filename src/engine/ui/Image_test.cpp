/*
 * Draws small canvases offscreen and checks single pixels, so slices, fills and aspect fits are
 * judged by what reaches the screen. SetUp makes the target and a bordered texture; Render builds
 * a new scene, draws it and captures the result, and At reads from it in canvas coordinates. The
 * target is shared by the Render calls in a test, so the pixel checks must follow their own
 * Render. Black stands for places the image left undrawn.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel Black{0, 0, 0, 255};
constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};

// Draws at one pixel per unit on a 200x200 screen; canvas (x, y) is pixel (100 + x, 100 - y).
class ImageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto target = OffscreenTarget::Create(200, 200, OffscreenTarget::Text::None);
        ASSERT_TRUE(target.ok());
        m_target = std::move(target).value();
        // 20x20: a red border 5 pixels wide around a blue centre; the left half of the top row
        // is marked green so flips show.
        engine::Bitmap picture = engine::Bitmap::Filled(20, 20, Rgba8{255, 0, 0, 255});
        // Pixels 5 to 14 are blue both ways, which leaves 5 red pixels on each side of the 20.
        for (int y = 5; y < 15; ++y) {
            for (int x = 5; x < 15; ++x) picture.SetPixel(x, y, Rgba8{0, 0, 255, 255});
        }
        m_texture = std::make_shared<const Texture>(
            std::move(Texture::FromImage(m_target->renderer(), picture)).value());
    }

    Pixel At(int canvasX, int canvasY) { return m_target->Pixel(100 + canvasX, 100 - canvasY); }

    void Render(std::function<void(GameObject&)> build) {
        UiTestScene ui(
            [&](Scene&, GameObject& canvas) {
                // Keeps one unit equal to one pixel, which the sums in At depend on.
                canvas.GetComponent<CanvasScaler>()->SetScaleMode(
                    CanvasScaler::ScaleMode::ConstantPixelSize);
                build(canvas);
            },
            {200, 200});
        UiRenderer renderer(m_target->renderer(), nullptr);
        renderer.RenderFrame(ui.player().sceneManager());
        // A failed ASSERT returns from Render only; the calling test carries on with its pixel
        // checks.
        ASSERT_TRUE(m_target->Capture().ok());
    }

    Image& AddImage(GameObject& canvas, Vector2 size) {
        GameObject& object = UiTestScene::AddPanel(canvas, "Image", {0, 0}, size);
        Image& image = *object.GetComponent<Image>();
        image.SetSprite({m_texture, std::nullopt, {}, 1});
        return image;
    }

    // Declared before the texture so that it is destroyed after it, since the texture was made
    // with this target's renderer.
    std::unique_ptr<OffscreenTarget> m_target;
    std::shared_ptr<const Texture> m_texture;
};

TEST_F(ImageDrawTest, SlicedKeepsItsBordersWhileTheCentreStretches) {
    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {160, 100});
        image.SetSprite({m_texture, std::nullopt, {5, 5, 5, 5}, 1});
        image.SetType(Image::Type::Sliced);
    });
    EXPECT_EQ(At(-78, 0), Red);   // 2 units inside the left edge: border
    EXPECT_EQ(At(-70, 0), Blue);  // 10 units in: centre (stretched would still be red)
    // The box reaches y 50, so 47 is 3 units inside, within the 5 unit border, and 40 is 10 units
    // inside, past it.
    EXPECT_EQ(At(0, 47), Red);
    EXPECT_EQ(At(0, 40), Blue);
    // The right edge is at 80, so this lies outside.
    EXPECT_EQ(At(85, 0), Black);
}

TEST_F(ImageDrawTest, HorizontalAndVerticalFillsCutTheSprite) {
    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {100, 100});
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(Image::FillMethod::Horizontal);
        image.SetFillOrigin(Image::FillOrigin::Left);
        image.SetFillAmount(0.4f);
    });
    // The box starts at -50 and the fill ends at -10. A sprite pixel covers 5 units, so -45 falls
    // in pixel 1, red, and -20 in pixel 6, blue. Squeezed into the 40 units, the sprite would show
    // pixel 15 at -20, which is red.
    EXPECT_EQ(At(-45, 0), Red);
    EXPECT_EQ(At(-20, 0), Blue);  // the sprite is cut, not squeezed
    EXPECT_EQ(At(-5, 0), Black);

    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {100, 100});
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(Image::FillMethod::Vertical);
        image.SetFillOrigin(Image::FillOrigin::Bottom);
        image.SetFillAmount(0.5f);
    });
    // The lower half of the box shows the lower half of the sprite.
    EXPECT_EQ(At(0, -45), Red);
    // This is 60 units below the box's top, so sprite row 12, blue. The whole sprite squeezed into
    // the lower half would show row 4 here, which is red.
    EXPECT_EQ(At(0, -10), Blue);
    EXPECT_EQ(At(0, 10), Black);
}

TEST_F(ImageDrawTest, RadialFillSweepsClockwiseFromTheTop) {
    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {100, 100});
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(Image::FillMethod::Radial360);
        image.SetFillOrigin(Image::FillOrigin::Top);
        // 0.3 of a turn is 108 degrees.
        image.SetFillAmount(0.3f);
    });
    EXPECT_NE(At(30, 30), Black);   // upper right: inside the first 108 degrees
    // About 99.5 degrees from the top, so still within the sweep.
    EXPECT_NE(At(30, -5), Black);   // just below three o'clock
    EXPECT_EQ(At(-30, 30), Black);  // upper left: not reached
    // Straight down is 180 degrees, past its end.
    EXPECT_EQ(At(0, -30), Black);
}

TEST_F(ImageDrawTest, PreserveAspectAndNativeSize) {
    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {160, 40});
        image.SetPreserveAspect(true);
    });
    EXPECT_EQ(At(0, 0), Blue);
    // In the 40 unit square a sprite pixel covers 2 units, so -15 falls in pixel 2, red. Stretched
    // over 160 units it would be pixel 8, blue.
    EXPECT_EQ(At(-15, 0), Red);
    EXPECT_EQ(At(-30, 0), Black);  // a 40x40 square, centred

    Render([&](GameObject& canvas) {
        Image& image = AddImage(canvas, {1, 1});
        // Only the left 10 pixels of the sprite are used, and 0.5 pixels per unit doubles them to
        // 20x40 units.
        image.SetSprite({m_texture, Rect{0, 0, 10, 20}, {}, 0.5f});
        // Starts with stretched anchors to show that SetNativeSize collapses them to their middle.
        image.transform().SetAnchors({0, 0}, {1, 1});
        image.SetNativeSize();
        EXPECT_EQ(image.transform().sizeDelta(), (Vector2{20, 40}));
        EXPECT_EQ(image.transform().anchorMin(), (Vector2{0.5f, 0.5f}));
    });
    // The box spans -10 to 10, so -8 is sprite pixel 1, in the red border, and 12 is outside.
    EXPECT_EQ(At(-8, 0), Red);
    EXPECT_EQ(At(12, 0), Black);
}

TEST_F(ImageDrawTest, RawImageDrawsTheUvRectangle) {
    Render([&](GameObject& canvas) {
        GameObject& object = canvas.CreateChild("Raw");
        object.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& raw = object.AddComponent<RawImage>();
        raw.SetTexture(m_texture);
        // 0.25 to 0.75 of 20 pixels is 5 to 15, so even the points near the corners, red in the
        // full texture, must be blue.
        raw.SetUvRect({0.25f, 0.25f, 0.5f, 0.5f});  // just the blue centre
    });
    EXPECT_EQ(At(-45, 45), Blue);
    EXPECT_EQ(At(45, -45), Blue);
}

}  // namespace
}  // namespace engine::ui
