// The photo mode's arithmetic: the camera picture's size and mirror, the brightness overlay, and
// the picker's pages and column snaps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/photo/CharaSelectItem.h"
#include "game/photo/CharaSelectWindow.h"
#include "game/photo/SliderValueToLuminance.h"
#include "game/photo/WebCamController.h"
#include "game/ui/ListDot.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::testing::UiTestScene;

// A portrait canvas whose height is about 1.7787 times its width; the expected camera sizes below
// are worked out from it.
constexpr Vector2 Canvas{750.0f, 1334.0f};

// A camera picture's own size, its turn in degrees and the size expected on the canvas.
// `matchWidth` is handed on as the last argument of TargetSize.
struct CameraSizeCase {
    const char* name;
    float width, height;
    int rotation;
    bool matchWidth;
    Vector2 size;
};

class CameraSizeTest : public ::testing::TestWithParam<CameraSizeCase> {};

TEST_P(CameraSizeTest, SizesThePictureForItsTurn) {
    const CameraSizeCase c = GetParam();
    const Vector2 size =
        WebCamController::TargetSize(c.width, c.height, Canvas, c.rotation, c.matchWidth);
    // Half a unit of tolerance, because some expected sizes are rounded: 750 * 1280 / 720 is
    // 1333.33, written as 1333.3.
    EXPECT_NEAR(size.x, c.size.x, 0.5f);
    EXPECT_NEAR(size.y, c.size.y, 0.5f);
}

// Without a quarter turn, 640 x 480 fits the width: 750 * 480 / 640 = 562.5. Matching the width
// instead fills the height, and 1334 * 640 / 480 = 1778.7 overflows the sides. At 270 degrees the
// canvas counts as 1334 x 750, so 1280 x 960 is limited by 750 and becomes 1000 wide. The 1280 x
// 720 case is close: its ratio of 1.7778 is just under the canvas's 1.7787, so the height still
// decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraSizeTest,
    ::testing::Values(
        // A desktop camera stands upright: the canvas is not turned.
        CameraSizeCase{"UprightLandscapeFitsTheWidth", 640, 480, 0, false, {750, 562.5f}},
        CameraSizeCase{"UprightPortraitFitsTheWidth", 720, 1280, 0, false, {750, 1333.3f}},
        CameraSizeCase{"UprightTallerFitsTheHeight", 600, 1200, 0, false, {667, 1334}},
        CameraSizeCase{
            "UprightLandscapeCoversWhenMatchingWidth", 640, 480, 0, true, {1778.7f, 1334}},
        CameraSizeCase{"HalfTurnIsNoQuarterTurn", 640, 480, 180, false, {750, 562.5f}},
        // A phone's sideways picture against the quarter-turned canvas (1334 × 750).
        CameraSizeCase{"QuarterTurnedPhonePicture", 1280, 720, 90, false, {1333.3f, 750}},
        CameraSizeCase{"ThreeQuarterTurn", 1280, 960, 270, false, {1000, 750}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first argument marks the front camera and the second is the turn; the mirror shows up as a
// -1 on one axis of the scale.
TEST(CameraMirrorTest, TheFrontCameraIsMirroredLeftToRightOnTheScreen) {
    EXPECT_EQ(WebCamController::TargetScale(false, 0), (Vector3{1, 1, 1}));
    EXPECT_EQ(WebCamController::TargetScale(false, 90), (Vector3{1, 1, 1}));
    EXPECT_EQ(WebCamController::TargetScale(true, 0), (Vector3{-1, 1, 1}));
    // A quarter-turned picture's own y runs along the screen's width.
    EXPECT_EQ(WebCamController::TargetScale(true, 90), (Vector3{1, -1, 1}));
    // Both quarter turns lay the same axis along the screen's width, so the flip is the same as at
    // 90.
    EXPECT_EQ(WebCamController::TargetScale(true, 270), (Vector3{1, -1, 1}));
}

// A slider position and the overlay colour expected for it, alpha included.
struct LuminanceCase {
    float value;
    engine::Color colour;
};

class LuminanceTest : public ::testing::TestWithParam<LuminanceCase> {};

// With black and white as the end colours, each of r, g and b equals the slider value, so the
// blend can be read straight from the result.
TEST_P(LuminanceTest, BlendsTheColoursAndFadesTowardsTheMiddle) {
    const LuminanceCase c = GetParam();
    const engine::Color colour = SliderValueToLuminance::LuminanceColor(
        c.value, engine::Color::Black(), engine::Color::White());
    EXPECT_NEAR(colour.r, c.colour.r, 1e-5f);
    EXPECT_NEAR(colour.g, c.colour.g, 1e-5f);
    EXPECT_NEAR(colour.b, c.colour.b, 1e-5f);
    EXPECT_NEAR(colour.a, c.colour.a, 1e-5f);
}

// The alpha is the distance from the middle: 0.25 gives |0.25 - 0.5| = 0.25, both ends give 0.5,
// and the middle gives 0, where the overlay vanishes.
INSTANTIATE_TEST_SUITE_P(Values, LuminanceTest,
                         ::testing::Values(LuminanceCase{0.0f, {0, 0, 0, 0.5f}},
                                           LuminanceCase{0.25f, {0.25f, 0.25f, 0.25f, 0.25f}},
                                           LuminanceCase{0.5f, {0.5f, 0.5f, 0.5f, 0.0f}},
                                           LuminanceCase{0.75f, {0.75f, 0.75f, 0.75f, 0.25f}},
                                           LuminanceCase{1.0f, {1, 1, 1, 0.5f}}));

// Where the content stands when the drag ends, its leftmost limit, the drag's direction and the x
// it should snap to.
struct SnapCase {
    const char* name;
    float contentX, minX;
    bool leftwards;
    float snapped;
};

class PickerSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PickerSnapTest, SnapsToAWholeColumn) {
    const SnapCase c = GetParam();
    // The drag starts at pointer x 200 and ends at 100 or 300. SnapX uses only which side of the
    // start the pointer ended on, so the distance doesn't matter.
    EXPECT_FLOAT_EQ(
        CharaSelectWindow::SnapX(c.contentX, c.minX, c.leftwards ? 100.0f : 300.0f, 200.0f),
        c.snapped);
}

// A limit of -1020 is that of 20 pictures: ten columns, five of them beyond the view, at 204 each.
// From -450 two whole columns are passed, so the snap is -408, or -612 with the extra leftward
// column. With a limit of 0 there is nothing to scroll, and any negative x comes back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerSnapTest,
    ::testing::Values(SnapCase{"LeftwardsGoesOneColumnFurther", -450, -1020, true, -612},
                      SnapCase{"RightwardsStays", -450, -1020, false, -408},
                      SnapCase{"PastTheStartComesBack", 30, -1020, true, 0},
                      SnapCase{"PastTheEndComesBack", -1100, -1020, false, -1020},
                      // One column past the last would show an empty column.
                      SnapCase{"NeverBeyondTheLastColumn", -1000, -1020, true, -1020},
                      SnapCase{"FewIconsAlwaysSnapBack", -150, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 20 icons make 10 columns, 5 too many: -5 * 204 = -1020. The eleventh icon opens a sixth column,
// hence -204. For 0 icons the formula alone would give +1020, so that case checks the cap at 0.
TEST(PickerTest, TheLeftmostScrollFollowsTheNumberOfColumns) {
    EXPECT_FLOAT_EQ(CharaSelectWindow::MinX(20), -1020.0f);
    EXPECT_FLOAT_EQ(CharaSelectWindow::MinX(11), -204.0f);
    EXPECT_FLOAT_EQ(CharaSelectWindow::MinX(10), 0.0f);
    EXPECT_FLOAT_EQ(CharaSelectWindow::MinX(0), 0.0f);
}

// A picker with `count` pictures (none in the tables, so all locked), dots made under it.
class PickerPagesTest : public ::testing::TestWithParam<int> {};

TEST_P(PickerPagesTest, HasOneDotPerTenPicturesAndKeepsThePageInRange) {
    const int count = GetParam();
    // Set by the scene's setup callback and owned by the scene, so it is valid only as long as
    // `ui` lives.
    CharaSelectWindow* window = nullptr;
    UiTestScene ui([&](engine::Scene&, engine::GameObject& canvas) {
        engine::GameObject& root = canvas.CreateChild("Window");
        window = &root.AddComponent<CharaSelectWindow>();
        engine::GameObject& content = root.CreateChild("Content");
        engine::GameObject& dots = root.CreateChild("Dots");
        window->m_pageDotParent = &dots;
        // MaxPage() counts the dots made here, so without this template the picker would have no
        // pages at all.
        window->m_pageDotTemplate = [](engine::GameObject& parent) {
            engine::GameObject& dot = parent.CreateChild("Dot");
            dot.AddComponent<engine::ui::Image>();
            return &dot.AddComponent<ListDot>();
        };
        window->m_charaIconTemplate = [&content](engine::GameObject&) {
            engine::GameObject& icon = content.CreateChild("Icon");
            auto& item = icon.AddComponent<CharaSelectItem>();
            item.m_button = &icon.AddComponent<engine::ui::Button>();
            return &item;
        };
        for (int i = 0; i < count; ++i) window->m_spriteDic.emplace_back(i, "Stamp_None");
    });
    window->CreateIcons();
    window->CreateIcons();  // only once
    // Also shows that the second CreateIcons call added nothing: for 20 pictures it would have
    // made four dots instead of two.
    EXPECT_EQ(window->MaxPage(), (count + 9) / 10);
    EXPECT_EQ(window->page(), CharaSelectWindow::MinPage);
    // One page below the range and one above it; both must be ignored. With no pictures MaxPage()
    // is 0, so the second call asks for page 1, which is refused too.
    window->SetPage(0);
    window->SetPage(window->MaxPage() + 1);
    EXPECT_EQ(window->page(), CharaSelectWindow::MinPage);
    // Asking for the current page is no change, so the answer is false even though the page is
    // valid.
    EXPECT_FALSE(window->TrySetPage(CharaSelectWindow::MinPage));
    // True for 11 and 20 pictures, which have a second page, and false for 0 and 10.
    EXPECT_EQ(window->TrySetPage(2), window->MaxPage() >= 2);
    for (CharaSelectItem* item : window->items()) {
        // Without a stamp the icon stays locked and loads nothing.
        EXPECT_TRUE(item->isLocked());
        EXPECT_FALSE(item->m_button->interactable());
        EXPECT_EQ(item->sprite().texture, nullptr);
    }
}

// The counts sit on the page boundaries: no page, one exactly full, one picture spilling onto a
// second, and two exactly full.
INSTANTIATE_TEST_SUITE_P(Counts, PickerPagesTest, ::testing::Values(0, 10, 11, 20));

}  // namespace
}  // namespace game
