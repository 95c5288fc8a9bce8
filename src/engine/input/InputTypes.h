#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

// Keys the game reacts to. The Android back button arrives as Escape.
enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    Space,
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    A,
    C,
    V,
    X,
    F11,
    // The mouse's right button, which a desktop reader uses as a key (it is no pointer).
    SecondaryClick,
    Num
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled, Num };

// One pressed pointer as a touch: a finger, the held mouse button or the emulated finger.
// Positions are in window pixels, y down.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 pressPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer changes in the order they happened this frame, for the UI's event system.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel, Num };
    Type type = Type::Move;
    int pointerId = 0;
    Vector2 position;
};

struct KeyEvent {
    Key key = Key::Num;
    bool down = true;
    bool repeat = false;  // held key repeating (down only)
};

// Text an IME is composing and has not committed yet. Cursor and selection are counted in
// characters (code points) of `text`.
struct Composition {
    std::string text;
    int cursor = 0;
    int selectionLength = 0;
    bool operator==(const Composition&) const = default;
};

struct WindowEvent {
    enum class Type { Resized, FocusLost, FocusGained, Quit, Num };
    Type type = Type::Resized;
    int width = 0;  // pixels, for Resized
    int height = 0;
};

}  // namespace engine
