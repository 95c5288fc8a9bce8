#include "game/ui/SliderValueButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/testing/UiTestScene.h"

namespace game {
namespace {

using engine::ui::PointerEventData;
using engine::ui::PointerInput;
using engine::ui::Selectable;
using engine::ui::testing::UiTestScene;

// A handle in the middle of the screen with a target to the right, where a drag ends.
TEST(SliderValueButtonTest, HandsOnEveryPointerEventAndShowsPressedWhileHeldOrEntered) {
    UiTestScene ui([](engine::Scene&, engine::GameObject& canvas) {
        UiTestScene::AddPanel(canvas, "Handle", {0, 0}, {200, 200})
            .AddComponent<SliderValueButton>();
        UiTestScene::AddPanel(canvas, "Beside", {600, 0}, {200, 200});
    });
    auto& button = *ui.Find("Canvas/Handle").GetComponent<SliderValueButton>();
    std::vector<std::string> heard;
    const auto listen = [&](SliderValueButton::PointerEvent& event, const char* name) {
        event.Add([&heard, name](PointerEventData&) { heard.push_back(name); });
    };
    listen(button.onDown, "down");
    listen(button.onUp, "up");
    listen(button.onEnter, "enter");
    listen(button.onExit, "exit");
    listen(button.onBeginDrag, "begin");
    listen(button.onDrag, "drag");
    listen(button.onEndDrag, "end");

    const auto at = [](float x, bool pressed) {
        return PointerInput{1, UiTestScene::Screen({x, 0}), pressed, PointerInput::Kind::Touch};
    };
    ui.events().ProcessPointers({at(0, true)});
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    ui.events().ProcessPointers({at(300, true)});
    ui.events().ProcessPointers({at(600, true)});
    // Off the handle it lets go, though the finger is still down.
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
    ui.events().ProcessPointers({at(600, false)});
    for (const char* name : {"enter", "down", "begin", "drag", "exit", "up", "end"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << name;
    }

    // Entering without a press shows it pressed too; leaving releases it.
    PointerEventData data;
    button.OnPointerEnter(data);
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    button.OnPointerExit(data);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
}

}  // namespace
}  // namespace game
