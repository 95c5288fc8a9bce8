/*
 * Follows a button's tint through press, release and disabling, using simulated touches and fixed
 * frame steps to sample the fade at known moments.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

TEST(ButtonTest, TintsItsGraphicByStateOverTheFadeTime) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        GameObject& object = UiTestScene::AddPanel(canvas, "Button", {0, 0}, {300, 100});
        auto& button = object.AddComponent<Button>();
        Selectable::ColorBlock colors;
        colors.pressed = {0.5f, 0.5f, 0.5f, 1};
        colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
        // At steps of 0.025 s this fade spans four frames.
        colors.fadeDuration = 0.1f;
        button.SetColors(colors);
    });
    GameObject& object = ui.Find("Canvas/Button");
    Image& image = *object.GetComponent<Image>();
    Button& button = *object.GetComponent<Button>();
    ui.player().RunFrames(1);
    EXPECT_EQ(image.tint(), Color::White());

    const Vector2 centre = UiTestScene::Screen({0, 0});
    // The state changes while the pointers are processed; the tint follows over later frames.
    ui.events().ProcessPointers({{1, centre, true, PointerInput::Kind::Touch}});
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    // 0.05 s of 0.1 s: red is midway between 1 and 0.5, so 0.75.
    ui.player().RunFrames(2, 0.025f);  // halfway through the fade
    EXPECT_NEAR(image.tint().r, 0.75f, 0.02f);
    // Five frames make 0.125 s, beyond the fade, so the tint must rest exactly on its target.
    ui.player().RunFrames(3, 0.025f);
    EXPECT_FLOAT_EQ(image.tint().r, 0.5f);
    ui.events().ProcessPointers({{1, centre, false, PointerInput::Kind::Touch}});
    ui.player().RunFrames(6, 0.025f);
    EXPECT_EQ(image.tint(), Color::White());

    // A canvas group switching interactable off shows the disabled tint without any event.
    object.AddComponent<CanvasGroup>().SetInteractable(false);
    ui.player().RunFrames(6, 0.025f);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_FLOAT_EQ(image.tint().a, 0.5f);
    // The tint's alpha must also reach the colour used for drawing.
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.5f);
}

}  // namespace
}  // namespace engine::ui
