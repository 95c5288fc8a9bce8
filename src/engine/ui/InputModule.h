#pragma once

#include <map>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class InputSystem;
class Player;
}  // namespace engine

namespace engine::ui {

// Feeds the input layer's frame into the event system: pointer changes in the order they
// happened (so a tap inside one frame still presses and releases), mouse hover, committed text,
// the IME's composition and editing keys; and starts or stops the platform's text input when a
// text field asks. Window pixels (y down) become screen positions (y up). Borrows both
// systems; they must outlive it.
class InputModule {
public:
    InputModule(InputSystem& input, EventSystem& events);
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // The window's size in the input layer's pixels, when it differs from the drawn size (a
    // high-density display draws more pixels than the window has); resize events update it.
    // Unset, window pixels are taken as screen pixels.
    void SetWindowSize(Vector2 size) { m_windowSize = size; }

    // Call once a frame after the input system has the frame's events.
    void Process();
    // Processes every frame before Update; drop the subscription to stop.
    [[nodiscard]] Subscription AttachTo(Player& player);

private:
    struct Pointer {
        Vector2 position;
        bool pressed = false;
        PointerInput::Kind kind = PointerInput::Kind::Touch;
    };

    Vector2 ToScreen(Vector2 window) const;
    std::vector<PointerInput> Snapshot() const;

    InputSystem& m_input;
    EventSystem& m_events;
    std::map<int, Pointer> m_pointers;
    bool m_mouseSeen = false;
    Vector2 m_windowSize;
    std::string m_lastComposition;
    Subscription m_textInput;
    Subscription m_caret;
    Rect m_lastCaret{-1, -1, -1, -1};
};

}  // namespace engine::ui
