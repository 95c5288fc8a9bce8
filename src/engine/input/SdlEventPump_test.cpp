/*
 * Checks the pump against SDL's real queue: the tests push hand-made SDL events, call Poll() and
 * read the result from the InputSystem. SetUp starts SDL, attaches a pump and empties the queue,
 * so each test sees just the events it causes. TearDown undoes this in reverse.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// SDL's dummy video driver: a real event queue with no display.
class SdlEventPumpTest : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before SDL starts its video subsystem, which is when the driver is chosen.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        m_pump = std::make_unique<SdlEventPump>(m_input);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The pump goes while SDL is still running and m_input still exists, since its destructor
        // detaches the backend.
        m_pump.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // SDL copies the event into its queue, so callers can reuse their variable at once. A result
    // of 1 means it was queued, not filtered out.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    InputSystem m_input;
    std::unique_ptr<SdlEventPump> m_pump;
};

TEST_F(SdlEventPumpTest, TranslatesMouseKeysTextAndWindowEvents) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 40;
    event.button.y = 30;
    Push(event);
    event.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
    Push(event);
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1.5f;
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(event);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    Push(event);
    event = {};
    event.type = SDL_TEXTEDITING;
    std::strcpy(event.edit.text, "かな");
    // Counted in characters, not bytes: 2 is the end of this text, which takes 6 bytes.
    event.edit.start = 2;
    Push(event);
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
    event = {};
    event.type = SDL_QUIT;
    Push(event);

    // One call drains the whole queue in the order pushed, so the focus loss finds the button and
    // the key already down.
    m_pump->Poll();
    // The back button is Escape; losing focus then cancelled the press and released it.
    EXPECT_TRUE(m_input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(m_input.GetKeyUp(Key::Escape));
    ASSERT_EQ(m_input.touchCount(), 1);
    // There is no window and the event's window id is 0, so the coordinates come through unscaled.
    EXPECT_EQ(m_input.GetTouch(0).position, (Vector2{40, 30}));
    EXPECT_EQ(m_input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(m_input.composition(), (Composition{"かな", 2, 0}));
    EXPECT_FALSE(m_input.isFocused());
    EXPECT_TRUE(m_input.quitRequested());
    EXPECT_EQ(m_input.scrollDelta(), (Vector2{0, -1.5f}));

    event = {};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "仮名");
    Push(event);
    // The new frame drops the cancelled touch, the key press and the scrolling.
    m_pump->Poll();
    EXPECT_EQ(m_input.touchCount(), 0);
    EXPECT_EQ(m_input.committedText(), (std::vector<std::string>{"仮名"}));
    EXPECT_FALSE(m_input.GetKeyDown(Key::Escape));
    EXPECT_EQ(m_input.scrollDelta(), (Vector2{0, 0}));
}

TEST_F(SdlEventPumpTest, FingersAreScaledToTheWindow) {
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 200, 100, 0);
    ASSERT_NE(window, nullptr);
    // Creating the window queues events of its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 77;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    event.tfinger.windowID = SDL_GetWindowID(window);
    Push(event);
    m_pump->Poll();
    ASSERT_EQ(m_input.touchCount(), 1);
    EXPECT_EQ(m_input.GetTouch(0).fingerId, InputSystem::FirstFingerId);
    // Half of 200 and a quarter of 100.
    EXPECT_EQ(m_input.GetTouch(0).position, (Vector2{100, 25}));
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace engine
