/*
 * Feeds injected mouse and touch events to an InputModule and checks the order in which two
 * buttons report enter, click and exit. The fixture's listeners append short strings to one shared
 * log. A test runs one or more frames, each of which opens an input frame, injects events and lets
 * the module process them, and then compares the whole log, so a missing, extra or reordered event
 * fails it.
 */
#include "engine/ui/InputModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// Two buttons on a 1920x1080 screen; window pixels are y down, so canvas (x, y) is window
// (960 + x, 540 - y).
class InputModuleTest : public ::testing::Test {
protected:
    InputModuleTest()
        : m_ui([](Scene&, GameObject& canvas) {
              for (const char* name : {"Left", "Right"}) {
                  const float x = std::string(name) == "Left" ? -300.0f : 300.0f;
                  GameObject& object = UiTestScene::AddPanel(canvas, name, {x, 200}, {200, 200});
                  object.AddComponent<Button>();
                  object.AddComponent<EventTrigger>();
              }
          }),
          m_module(m_input, m_ui.events()) {
        for (const char* name : {"Left", "Right"}) {
            GameObject& object = m_ui.Find(std::string("Canvas/") + name);
            // The lambdas outlive the loop; capturing name by value is enough because it points to
            // a string literal.
            object.GetComponent<Button>()->onClick.Add(
                [this, name] { m_log.push_back(std::string(name) + ":click"); });
            auto* trigger = object.GetComponent<EventTrigger>();
            trigger->AddListener(EventTrigger::EventType::PointerEnter, [this, name](auto& data) {
                m_log.push_back(std::string(name) + ":enter" + std::to_string(data.pointerId));
            });
            trigger->AddListener(EventTrigger::EventType::PointerExit, [this, name](auto& data) {
                m_log.push_back(std::string(name) + ":exit" + std::to_string(data.pointerId));
            });
        }
    }

    // The feed runs between BeginFrame and Process, so everything it injects reaches the module as
    // one frame's input.
    template <typename Feed>
    void Frame(Feed feed) {
        m_input.BeginFrame();
        feed(m_input);
        m_module.Process();
    }

    // The canvas points the panels are placed at: (-300, 200) is window (960 - 300, 540 - 200) =
    // (660, 340).
    static constexpr Vector2 LeftWindow{660, 340};
    static constexpr Vector2 RightWindow{1260, 340};

    UiTestScene m_ui;
    InputSystem m_input;
    // Declared after the scene and the input because its constructor takes both.
    InputModule m_module;
    std::vector<std::string> m_log;
};

TEST_F(InputModuleTest, TheMouseHoversAndClicksWithinOneFrame) {
    Frame([](InputSystem& input) { input.InjectMouseMove(LeftWindow); });
    // Press and release arrive in the same frame and must still make a click.
    Frame([](InputSystem& input) {
        input.InjectMouseDown(LeftWindow);
        input.InjectMouseUp(LeftWindow);
    });
    Frame([](InputSystem& input) { input.InjectMouseMove(RightWindow); });
    // Canvas (-950, 530) is over neither panel, so this frame adds just the exit from Right.
    Frame([](InputSystem& input) { input.InjectMouseMove({10, 10}); });
    const std::vector<std::string> expected{"Left:enter0", "Left:click", "Left:exit0",
                                            "Right:enter0", "Right:exit0"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(InputModuleTest, FingersKeepTheirOwnIds) {
    Frame([](InputSystem& input) {
        // The injected ids are arbitrary; the log is expected to show ids counted from
        // FirstFingerId in the order the fingers came down.
        input.InjectTouchDown(1001, LeftWindow);
        input.InjectTouchDown(1002, RightWindow);
    });
    // The second finger lifts first, so a release matched by order instead of id would click the
    // wrong button.
    Frame([](InputSystem& input) { input.InjectTouchUp(1002, RightWindow); });
    Frame([](InputSystem& input) { input.InjectTouchUp(1001, LeftWindow); });
    const int first = InputSystem::FirstFingerId, second = InputSystem::FirstFingerId + 1;
    const std::vector<std::string> expected{"Left:enter" + std::to_string(first),
                                            "Right:enter" + std::to_string(second),
                                            "Right:click",
                                            "Right:exit" + std::to_string(second),
                                            "Left:click",
                                            "Left:exit" + std::to_string(first)};
    EXPECT_EQ(m_log, expected);
}

TEST_F(InputModuleTest, ADenseDisplayScalesWindowPixelsToScreenPixels) {
    // The screen is twice the window on each axis, so the halved point (330, 170) maps back to
    // (660, 340).
    m_module.SetWindowSize({960, 540});  // the screen draws 1920x1080
    Frame([](InputSystem& input) {
        input.InjectTouchDown(5, LeftWindow * 0.5f);
        input.InjectTouchUp(5, LeftWindow * 0.5f);
    });
    Frame([](InputSystem& input) {
        // Window and screen now agree, so RightWindow goes in unscaled.
        input.InjectResize(1920, 1080);
        input.InjectTouchDown(6, RightWindow);
        input.InjectTouchUp(6, RightWindow);
    });
    // Both touches share an id: the first finger is up before the second comes down, which frees
    // its id for reuse.
    const int id = InputSystem::FirstFingerId;
    const std::vector<std::string> expected{
        "Left:enter" + std::to_string(id),  "Left:click",  "Left:exit" + std::to_string(id),
        "Right:enter" + std::to_string(id), "Right:click", "Right:exit" + std::to_string(id)};
    EXPECT_EQ(m_log, expected);
}

}  // namespace
}  // namespace engine::ui
