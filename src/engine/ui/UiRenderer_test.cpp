/*
 * Renders small scenes into an off-screen target and checks single pixels of the result. Render
 * draws one frame and captures it, and At then reads that capture by canvas coordinates, so a
 * capture has to come before a read. The expected colours follow from panel centres and sizes in
 * canvas units.
 */
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// A 384x216 frame: one canvas unit is a fifth of a pixel, so canvas (0, 0) is pixel (192, 108)
// and a canvas point (x, y) is pixel (192 + x / 5, 108 - y / 5).
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto target = OffscreenTarget::Create(384, 216, OffscreenTarget::Text::DefaultFont);
        ASSERT_TRUE(target.ok()) << target.error().message;
        m_target = std::move(target).value();
    }

    void Render(UiTestScene& ui) {
        // This local UiRenderer keeps the default black clear colour, so untouched pixels read as
        // (0, 0, 0, 255).
        UiRenderer renderer(m_target->renderer(), m_target->textRenderer());
        renderer.RenderFrame(ui.player().sceneManager());
        ASSERT_TRUE(m_target->Capture().ok());
    }

    // Canvas y grows upwards and pixel rows downwards, hence the minus; At(-600, 0) reads pixel
    // (72, 108).
    Pixel At(float canvasX, float canvasY) const {
        return m_target->Pixel(static_cast<int>(192 + canvasX / 5),
                               static_cast<int>(108 - canvasY / 5));
    }

    std::unique_ptr<OffscreenTarget> m_target;
};

TEST_F(UiRendererTest, DrawsInTreeOrderWithGroupAlpha) {
    UiTestScene ui(
        [](Scene&, GameObject& canvas) {
            UiTestScene::AddPanel(canvas, "Red", {0, 0}, {400, 400}, Red);
            UiTestScene::AddPanel(canvas, "Blue", {200, 0}, {400, 400}, Blue);
            GameObject& faded = canvas.CreateChild("Faded");
            faded.transform().SetFill();
            faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
            UiTestScene::AddPanel(faded, "White", {-600, 0}, {200, 200});
        },
        {384, 216});
    Render(ui);
    // Red spans x from -200 to 200 and Blue from 0 to 400, so x = -100 lies in Red alone and x =
    // 100 in both.
    EXPECT_EQ(At(-100, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 0), (Pixel{0, 0, 255, 255}));  // the later sibling is on top
    EXPECT_EQ(At(0, 300), (Pixel{0, 0, 0, 255}));
    const Pixel half = At(-600, 0);
    // White at half alpha over black gives 255 * 0.5 = 127.5; the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[2], 128, 2);
}

TEST_F(UiRendererTest, AttachedToThePlayerItDrawsEveryFrameAndOffersTheFrameBeforePresenting) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "Red", {0, 0}, {400, 400}, Red);
    });
    UiRenderer renderer(m_target->renderer(), m_target->textRenderer());
    renderer.SetClearColor({0, 1, 0, 1});
    int frames = 0;
    Pixel centre{}, corner{};
    auto read = renderer.beforePresent.Subscribe([&](Renderer&) {
        ++frames;
        ASSERT_TRUE(m_target->Capture().ok());
        centre = At(0, 0);
        // Well outside the 400-unit panel, so it shows the clear colour; it maps to pixel (12, 8).
        corner = At(-900, 500);
    });
    {
        // The subscription lives only in this block, so the third frame, run after it, must not
        // raise the count.
        auto attached = renderer.AttachTo(ui.player());
        ui.player().RunFrames(2);
    }
    ui.player().RunFrames(1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(centre, (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(corner, (Pixel{0, 255, 0, 255}));
}

TEST_F(UiRendererTest, RotationAndScaleComeFromTheRectTransform) {
    UiTestScene ui(
        [](Scene&, GameObject& canvas) {
            // A 600x100 bar turned a quarter: 100 wide and 600 tall.
            GameObject& bar = UiTestScene::AddPanel(canvas, "Bar", {0, 0}, {600, 100}, Red);
            bar.transform().SetLocalRotation(90);
            GameObject& small = UiTestScene::AddPanel(canvas, "Small", {600, 0}, {100, 100}, Blue);
            small.transform().SetLocalScale({2, 2, 1});
        },
        {384, 216});
    Render(ui);
    EXPECT_EQ(At(0, 250), (Pixel{255, 0, 0, 255}));
    // The bar would reach x = 300 if it were not turned; turned, it ends at x = 50.
    EXPECT_EQ(At(250, 0), (Pixel{0, 0, 0, 255}));
    // Scaled by 2 around its centre at x = 600, the small panel covers 500 to 700 across, so 690
    // is inside and 710 outside.
    EXPECT_EQ(At(690, 90), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(710, 0), (Pixel{0, 0, 0, 255}));
}

TEST_F(UiRendererTest, AMaskLeavesPixelsOutsideItsRectangleUntouched) {
    UiTestScene ui(
        [](Scene&, GameObject& canvas) {
            GameObject& viewport =
                UiTestScene::AddPanel(canvas, "Viewport", {0, 0}, {400, 400}, Color::Clear());
            viewport.AddComponent<RectMask>();
            UiTestScene::AddPanel(viewport, "Content", {0, 0}, {1600, 1000}, Red);
        },
        {384, 216});
    Render(ui);
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(190, 190), (Pixel{255, 0, 0, 255}));
    // The mask's edge is at 200 units, so 215 lies three pixels beyond it.
    EXPECT_EQ(At(215, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(0, 215), (Pixel{0, 0, 0, 255}));
    // The content itself reaches x = -800 and y = -500, so without the clip this point would be
    // red.
    EXPECT_EQ(At(-700, -400), (Pixel{0, 0, 0, 255}));
}

TEST_F(UiRendererTest, TextDrawsInsideItsBox) {
    if (!m_target->hasText()) GTEST_SKIP() << "no CJK font installed";
    UiTestScene ui(
        [](Scene&, GameObject& canvas) {
            GameObject& label = canvas.CreateChild("Label");
            label.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {800, 200});
            Text& text = label.AddComponent<Text>();
            text.SetText("<color=#FF0000>扉</color>の音");
            text.SetFontSize(150);
            text.SetAlignment(Text::Alignment::MiddleCenter);
        },
        {384, 216});
    Render(ui);
    int red = 0, white = 0, outside = 0;
    for (int y = 0; y < 216; ++y) {
        for (int x = 0; x < 384; ++x) {
            const Pixel p = m_target->Pixel(x, y);
            // The 800x200 label is 160x40 pixels around the centre, hence x from 112 to 271 and y
            // from 88 to 127.
            const bool inBox = x >= 192 - 80 && x < 192 + 80 && y >= 108 - 20 && y < 108 + 20;
            if (p[0] > 200 && p[1] < 60) ++red;
            if (p[0] > 200 && p[1] > 200) ++white;
            // Or-ing the channels gives non-zero as soon as one of them is, so faint edge pixels
            // count too.
            if (!inBox && (p[0] | p[1] | p[2]) != 0) ++outside;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ui.Find("Canvas/Label").GetComponent<Text>()->plainText(), "扉の音");
}

}  // namespace
}  // namespace engine::ui
