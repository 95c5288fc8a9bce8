/*
 * Sends touches to a slider with range 0 to 10 and checks its value, its notifications and the
 * anchors of its parts. The fixture logs what onValueChanged reports in m_values, so a test can
 * tell a silent or repeated set from a real change. A touch at x maps to (x + 500) / 1000 of the
 * range.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// A 1000-unit slider centred on the screen, from x = -500 to 500, with a fill and a handle.
class SliderTest : public ::testing::Test {
protected:
    SliderTest()
        : m_ui([](Scene&, GameObject& canvas) {
              GameObject& object = UiTestScene::AddPanel(canvas, "Slider", {0, 0}, {1000, 40});
              Slider& slider = object.AddComponent<Slider>();
              GameObject& fillArea = object.CreateChild("FillArea");
              fillArea.transform().SetFill();
              GameObject& fill = UiTestScene::AddFullPanel(fillArea, "Fill");
              GameObject& handleArea = object.CreateChild("HandleArea");
              // The handle's parent is the track, so it has to fill the slider for the full 1000
              // units to count.
              handleArea.transform().SetFill();
              GameObject& handle = UiTestScene::AddPanel(handleArea, "Handle", {0, 0}, {40, 40});
              slider.SetFillRect(&fill.transform());
              slider.SetHandleRect(&handle.transform());
              slider.SetRange(0, 10);
          }) {
        slider().onValueChanged.Add([this](float value) { m_values.push_back(value); });
    }

    Slider& slider() { return *m_ui.Find("Canvas/Slider").GetComponent<Slider>(); }
    PointerInput At(float x, bool pressed) {
        return {1, UiTestScene::Screen({x, 0}), pressed, PointerInput::Kind::Touch};
    }

    UiTestScene m_ui;
    std::vector<float> m_values;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    m_ui.events().ProcessPointers({At(-250, true)});
    // (-250 + 500) / 1000 = 0.25, and a quarter of 10 is 2.5.
    EXPECT_FLOAT_EQ(slider().value(), 2.5f);
    m_ui.events().ProcessPointers({At(250, true)});
    m_ui.events().ProcessPointers({At(900, true)});  // past the end: clamped
    m_ui.events().ProcessPointers({At(900, false)});
    EXPECT_FLOAT_EQ(slider().value(), 10);
    // One entry per change: releasing at the same place adds none.
    EXPECT_EQ(m_values, (std::vector<float>{2.5f, 7.5f, 10}));
    // The handle and the fill follow.
    EXPECT_FLOAT_EQ(m_ui.Find("Canvas/Slider/HandleArea/Handle").transform().anchorMin().x, 1);
    EXPECT_FLOAT_EQ(m_ui.Find("Canvas/Slider/FillArea/Fill").transform().anchorMax().x, 1);
}

TEST_F(SliderTest, WholeNumbersRoundAndSilentSetsDoNotNotify) {
    slider().SetWholeNumbers(true);
    // The fraction is 370 / 1000 = 0.37, so 3.7 is rounded to 4.
    m_ui.events().ProcessPointers({At(-130, true)});  // 3.7
    EXPECT_FLOAT_EQ(slider().value(), 4);
    slider().SetValue(6.2f, Slider::Notify::Silent);
    EXPECT_FLOAT_EQ(slider().value(), 6);
    EXPECT_FLOAT_EQ(slider().normalizedValue(), 0.6f);
    // The silent set moved the value and the fill but left only the touch in the log.
    EXPECT_EQ(m_values, (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(m_ui.Find("Canvas/Slider/FillArea/Fill").transform().anchorMax().x, 0.6f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider().SetInteractable(false);
    EXPECT_FALSE(m_ui.events().SimulateDrag(slider().gameObject(), {200, 0}).ok());
    // Raw touches must be ignored too; an interactable slider would go to 7.5 here.
    m_ui.events().ProcessPointers({At(250, true)});
    EXPECT_FLOAT_EQ(slider().value(), 0);
}

}  // namespace
}  // namespace engine::ui
