/*
 * Turns SDL's event queue into InputSystem calls. Poll() starts the input frame and then drains
 * the queue in order, passing mouse and finger positions through ToPixels and FingerToPixels and
 * key codes through KeyFromSdl on the way. In the other direction, SdlTextInput carries the input
 * system's text requests back to SDL. The constructor sets up SDL's hints and attaches that
 * backend, and the destructor detaches it. WaitForEvent only looks at the queue, so whatever woke
 * it is still there for the next Poll().
 */
#include "engine/input/SdlEventPump.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/FrameSchedule.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Works on SDL's keycodes, which follow the keyboard layout, so Key::C is the key that types c
// wherever it sits. Codes without a counterpart become Key::Num, which is one past the last index
// of InputSystem's key arrays and so must not be used to index them.
Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_a:
            return Key::A;
        case SDLK_c:
            return Key::C;
        case SDLK_v:
            return Key::V;
        case SDLK_x:
            return Key::X;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Num;
    }
}

// Window coordinates to drawable pixels (they differ on high-density screens).
Vector2 ToPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // With no window to ask, as for an event whose window id is 0, the coordinates are passed on
    // unscaled.
    if (!window) return {static_cast<float>(x), static_cast<float>(y)};
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    // Guards the divisions below against a window that reports no size.
    if (width <= 0 || height <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // The float conversion comes first, so the scaling is not cut to whole numbers: x = 101 in a
    // window 800 wide with 1200 pixels gives 151.5.
    return {static_cast<float>(x) * pixelWidth / width,
            static_cast<float>(y) * pixelHeight / height};
}

// Touch positions come normalised to the window.
Vector2 FingerToPixels(const SDL_TouchFingerEvent& finger) {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    // When the event's window id leads to no window, the window with keyboard focus supplies the
    // size.
    if (!window) window = SDL_GetKeyboardFocus();
    int width = 0, height = 0;
    if (window) SDL_GetWindowSizeInPixels(window, &width, &height);
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

// SDL counts the IME cursor in UTF-8 characters already; keep it within the text.
int CountCodepoints(const char* text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: the three bytes E3 81 8B of か add 1.
    for (const char* p = text; *p; ++p) count += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return count;
}

}  // namespace

// Forwards text input requests to SDL. Being defined here, it keeps SDL's headers out of the
// class's own header.
class SdlEventPump::SdlTextInput : public InputSystem::TextInputBackend {
public:
    void Start() override { SDL_StartTextInput(); }
    void Stop() override { SDL_StopTextInput(); }
    void SetCaretRect(int x, int y, int width, int height) override {
        SDL_Rect rect{x, y, width, height};
        SDL_SetTextInputRect(&rect);
    }
};

SdlEventPump::SdlEventPump(InputSystem& input)
    : m_input(input), m_textInput(std::make_unique<SdlTextInput>()) {
    // Real touches arrive as finger events; SDL's synthetic mouse copies would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The first hint asks for the system's own IME windows. The second makes SDL send compositions
    // too long for the fixed buffer of SDL_TEXTEDITING as SDL_TEXTEDITING_EXT, which Poll handles
    // separately.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL starts with text input on; the game asks for it when a field is edited.
    SDL_StopTextInput();
    m_input.SetTextInputBackend(m_textInput.get());
}

// The input system holds a plain pointer to m_textInput, so it is cleared before that member is
// destroyed. The destructor has to be defined here, where SdlTextInput is a complete type that
// unique_ptr can delete.
SdlEventPump::~SdlEventPump() { m_input.SetTextInputBackend(nullptr); }

bool SdlEventPump::WaitForEvent(double seconds) {
    // Capping at an hour keeps the product within int: at most 3,600,000 milliseconds.
    const int milliseconds = static_cast<int>(std::min(seconds, 3600.0) * 1000.0);
    // Waits under a millisecond round down to 0 and only check the queue, as do negative ones; SDL
    // would take a timeout of -1 as waiting for ever. A null event pointer makes SDL report a
    // pending event without removing it.
    if (milliseconds <= 0) return SDL_PollEvent(nullptr) == 1;
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

void SdlEventPump::Poll() {
    // Has to come before the first event: it clears the previous frame's events and deltas, and
    // would clear this frame's if it ran later.
    m_input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                // Drops mouse events that SDL made from touches, here and in the button and wheel
                // cases, whatever the hints set in the constructor achieve.
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                m_input.InjectMouseMove(
                    ToPixels(event.motion.windowID, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                // The right button goes in as a key, so it never creates a touch or a pointer
                // event.
                if (event.button.button == SDL_BUTTON_RIGHT) {
                    if (event.type == SDL_MOUSEBUTTONDOWN) {
                        m_input.InjectKeyDown(Key::SecondaryClick);
                    } else {
                        m_input.InjectKeyUp(Key::SecondaryClick);
                    }
                    break;
                }
                if (event.button.button != SDL_BUTTON_LEFT) break;
                const Vector2 position =
                    ToPixels(event.button.windowID, event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    m_input.InjectMouseDown(position);
                } else {
                    m_input.InjectMouseUp(position);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel reports the opposite sign; undoing it keeps positive y meaning
                // away from the player. A flipped 1.5 goes in as -1.5.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                m_input.InjectScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN:
                m_input.InjectTouchDown(event.tfinger.fingerId, FingerToPixels(event.tfinger));
                break;
            case SDL_FINGERMOTION:
                m_input.InjectTouchMove(event.tfinger.fingerId, FingerToPixels(event.tfinger));
                break;
            case SDL_FINGERUP:
                m_input.InjectTouchUp(event.tfinger.fingerId, FingerToPixels(event.tfinger));
                break;
            case SDL_KEYDOWN:
                // Held keys arrive as further key-down events; the flag lets the input system keep
                // them apart from new presses.
                m_input.InjectKeyDown(
                    KeyFromSdl(event.key.keysym.sym),
                    event.key.repeat ? InputSystem::Repeat::Yes : InputSystem::Repeat::No);
                break;
            case SDL_KEYUP:
                m_input.InjectKeyUp(KeyFromSdl(event.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                m_input.InjectText(event.text.text);
                break;
            case SDL_TEXTEDITING:
                m_input.InjectComposition(event.edit.text, event.edit.start, event.edit.length);
                break;
            case SDL_TEXTEDITING_EXT:
                if (event.editExt.text) {
                    // The cursor is capped at the text's length in characters: a start of 5 in a
                    // text of 2 becomes 2.
                    const int length = CountCodepoints(event.editExt.text);
                    m_input.InjectComposition(event.editExt.text,
                                              std::min(event.editExt.start, length),
                                              event.editExt.length);
                    // SDL allocates this text and leaves it to the receiver to free, which must
                    // wait until InjectComposition has read it.
                    SDL_free(event.editExt.text);
                }
                break;
            case SDL_WINDOWEVENT:
                // Shown, exposed, resized, restored: the window's picture must be drawn again.
                FrameSchedule::MarkDirty();
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event carries the size in window coordinates. The size in pixels
                        // replaces it when the window can be found, to match the units of the
                        // pointer positions.
                        int width = event.window.data1, height = event.window.data2;
                        if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                            SDL_GetWindowSizeInPixels(window, &width, &height);
                        }
                        m_input.InjectResize(width, height);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimising can follow a focus loss for the same user action. Both may be
                    // passed on, because the input system reports a change of focus only once.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        m_input.InjectFocusLost();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        m_input.InjectFocusGained();
                        break;
                    // SDL posts SDL_QUIT by itself only when the last window closes; this asks to
                    // quit when any window is closed.
                    case SDL_WINDOWEVENT_CLOSE:
                        m_input.InjectQuit();
                        break;
                    default:
                        break;
                }
                break;
            // On mobile platforms, going to the background and returning are treated like losing
            // and gaining focus.
            case SDL_APP_WILLENTERBACKGROUND:
                m_input.InjectFocusLost();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m_input.InjectFocusGained();
                break;
            case SDL_QUIT:
                m_input.InjectQuit();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
