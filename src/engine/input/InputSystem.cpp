/*
 * Gathers injected mouse, touch, key, text and window input into the state and event queues of one
 * frame. BeginFrame comes before a frame's injections: it clears what lasted one frame and keeps
 * held keys and touches still down. The mouse, real fingers and the emulated second finger share
 * Press, MovePointer and Release, which update the touch list and the pointer events together.
 * Losing focus cancels whatever is still held.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem() = default;

// A finished touch stays listed until this call, so the frame in which it ended can still see its
// last phase. m_keys, m_composition and m_quit are left alone because they outlast a frame.
void InputSystem::BeginFrame() {
    std::erase_if(m_touches, [](const Pointer& pointer) {
        return pointer.touch.phase == TouchPhase::Ended ||
               pointer.touch.phase == TouchPhase::Canceled;
    });
    for (Pointer& pointer : m_touches) {
        pointer.touch.phase = TouchPhase::Stationary;
        pointer.touch.deltaPosition = {};
    }
    m_pointerEvents.clear();
    m_scroll = {};
    m_keysDown.fill(false);
    m_keysUp.fill(false);
    m_keyEvents.clear();
    m_committed.clear();
    m_windowEvents.clear();
}

// Skips finished entries, because an id that ended and began again in one frame is listed twice
// and only the live entry may change.
InputSystem::Pointer* InputSystem::FindPointer(int id) {
    for (Pointer& pointer : m_touches) {
        if (pointer.touch.fingerId == id && pointer.touch.phase != TouchPhase::Ended &&
            pointer.touch.phase != TouchPhase::Canceled) {
            return &pointer;
        }
    }
    return nullptr;
}

InputSystem::Pointer* InputSystem::FindFinger(std::int64_t finger) {
    for (Pointer& pointer : m_touches) {
        // The mouse and the emulated finger are stored with finger -1, so the id check is needed
        // to limit the match to touches numbered by FreeFingerId.
        if (pointer.finger == finger && pointer.touch.fingerId >= FirstFingerId &&
            pointer.touch.phase != TouchPhase::Ended &&
            pointer.touch.phase != TouchPhase::Canceled) {
            return &pointer;
        }
    }
    return nullptr;
}

std::optional<Touch> InputSystem::FindTouch(int fingerId) const {
    // The latest entry wins: an id may end and begin again within one frame.
    for (auto it = m_touches.rbegin(); it != m_touches.rend(); ++it) {
        if (it->touch.fingerId == fingerId) return it->touch;
    }
    return std::nullopt;
}

// Returns the lowest id not held by a live touch. If the first of two fingers lifts, the next
// press gets its id back, even within the same frame. The loop ends because the list is finite.
int InputSystem::FreeFingerId() const {
    for (int id = FirstFingerId;; ++id) {
        const bool used = std::any_of(m_touches.begin(), m_touches.end(), [&](const Pointer& p) {
            return p.touch.fingerId == id && p.touch.phase != TouchPhase::Ended &&
                   p.touch.phase != TouchPhase::Canceled;
        });
        if (!used) return id;
    }
}

void InputSystem::Press(int id, std::int64_t finger, Vector2 position) {
    if (FindPointer(id)) Release(id, position, false);  // a lost up event: end the old press
    Pointer pointer;
    pointer.finger = finger;
    pointer.touch = {id, position, {}, position, TouchPhase::Began};
    m_touches.push_back(pointer);
    m_pointerEvents.push_back({PointerEvent::Type::Down, id, position});
}

void InputSystem::MovePointer(Pointer& pointer, Vector2 position) {
    // A report without movement leaves the phase unchanged and queues no event.
    if (position == pointer.touch.position) return;
    // Sums the moves of a frame: x going from 10 to 14 and then 11 adds 4 and -3, a delta of 1.
    pointer.touch.deltaPosition += position - pointer.touch.position;
    pointer.touch.position = position;
    // A touch that begins and moves in one frame keeps Began, so the start of the press is not
    // hidden.
    if (pointer.touch.phase != TouchPhase::Began) pointer.touch.phase = TouchPhase::Moved;
    m_pointerEvents.push_back({PointerEvent::Type::Move, pointer.touch.fingerId, position});
}

void InputSystem::Release(int id, Vector2 position, bool cancelled) {
    Pointer* pointer = FindPointer(id);
    if (!pointer) return;
    // Moving first puts the last stretch into the delta and queues a Move ahead of the Up. A
    // cancel ignores the position passed in and reports the last known one, which is why
    // InjectTouchCancel can pass an empty position.
    if (!cancelled) MovePointer(*pointer, position);
    pointer->touch.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    m_pointerEvents.push_back({cancelled ? PointerEvent::Type::Cancel : PointerEvent::Type::Up, id,
                               pointer->touch.position});
}

void InputSystem::InjectMouseMove(Vector2 position) {
    m_mousePosition = position;
    if (Pointer* mouse = m_mouseDown ? FindPointer(MouseId) : nullptr) {
        MovePointer(*mouse, position);
    } else {
        // Hover: the event system still needs enter and exit.
        m_pointerEvents.push_back({PointerEvent::Type::Move, MouseId, position});
    }
    // Comes after m_mousePosition is stored, since the mirrored point is computed from it.
    UpdateEmulatedFinger();
}

void InputSystem::InjectMouseDown(Vector2 position) {
    m_mousePosition = position;
    // Fixed for the whole press: this is the centre the second finger is mirrored around.
    m_mousePressPosition = position;
    m_mouseDown = true;
    Press(MouseId, -1, position);
    UpdateEmulatedFinger();
}

void InputSystem::InjectMouseUp(Vector2 position) {
    // Ignores an up without a press, such as one arriving after CancelEverything has already ended
    // it.
    if (!m_mouseDown) return;
    m_mousePosition = position;
    m_mouseDown = false;
    Release(MouseId, position, false);
    UpdateEmulatedFinger();
}

void InputSystem::InjectTouchDown(std::int64_t finger, Vector2 position) {
    // A second down for a finger still held first ends the old touch, so one finger never has two
    // live entries.
    if (FindFinger(finger)) InjectTouchUp(finger, position);
    Press(FreeFingerId(), finger, position);
}

void InputSystem::InjectTouchMove(std::int64_t finger, Vector2 position) {
    if (Pointer* pointer = FindFinger(finger)) MovePointer(*pointer, position);
}

void InputSystem::InjectTouchUp(std::int64_t finger, Vector2 position) {
    if (Pointer* pointer = FindFinger(finger)) Release(pointer->touch.fingerId, position, false);
}

void InputSystem::InjectTouchCancel(std::int64_t finger) {
    if (Pointer* pointer = FindFinger(finger)) Release(pointer->touch.fingerId, {}, true);
}

void InputSystem::InjectScroll(Vector2 delta) { m_scroll += delta; }

bool InputSystem::EmulationHeld() const {
    return m_emulation == SecondFingerEmulation::On &&
           (GetKey(Key::LeftControl) || GetKey(Key::RightControl));
}

// Point reflection through the press position: pressed at (100, 100) with the mouse now at (130,
// 90), the result is (70, 110).
Vector2 InputSystem::MirroredMouse() const { return m_mousePressPosition * 2.0f - m_mousePosition; }

// Brings the second finger in line with the mouse button and Control, whichever changed. Either
// one being let go ends it at its last position.
void InputSystem::UpdateEmulatedFinger() {
    const bool wanted = m_mouseDown && EmulationHeld();
    Pointer* emulated = FindPointer(EmulatedFingerId);
    if (wanted && !emulated) {
        Press(EmulatedFingerId, -1, MirroredMouse());
    } else if (wanted && emulated) {
        MovePointer(*emulated, MirroredMouse());
    } else if (!wanted && emulated) {
        Release(EmulatedFingerId, emulated->touch.position, false);
    }
}

void InputSystem::InjectKey(Key key, bool down, bool repeat) {
    // Num is the number of keys, not a key, and must not be used as an index.
    if (key == Key::Num) return;
    const size_t i = Index(key);
    m_keyEvents.push_back({key, down, down && repeat});
    // Only a real change sets the down or up flag, so auto-repeat adds key events but no new
    // press. Both tests need the old state, which is overwritten just below.
    if (down && !m_keys[i]) m_keysDown[i] = true;
    if (!down && m_keys[i]) m_keysUp[i] = true;
    m_keys[i] = down;
    // Control pressed or let go in the middle of a mouse press adds or ends the second finger at
    // once, without waiting for a mouse move.
    if (key == Key::LeftControl || key == Key::RightControl) UpdateEmulatedFinger();
}

void InputSystem::InjectText(std::string_view committed) {
    if (committed.empty()) return;
    m_committed.emplace_back(committed);
    // Committed text replaces what was being composed, so the composition must not linger beside
    // it.
    m_composition = {};
}

void InputSystem::InjectComposition(std::string_view text, int cursor, int selectionLength) {
    m_composition = {std::string(text), std::max(0, cursor), std::max(0, selectionLength)};
}

void InputSystem::InjectResize(int width, int height) {
    m_windowEvents.push_back({WindowEvent::Type::Resized, width, height});
}

void InputSystem::CancelEverything() {
    // Up events and key releases that happen while unfocused never arrive; without this a
    // finger or the Control key would stay held after the player comes back.
    for (Pointer& pointer : m_touches) {
        // Touches that already finished this frame keep their phase and get no second closing
        // event.
        if (pointer.touch.phase == TouchPhase::Ended ||
            pointer.touch.phase == TouchPhase::Canceled) {
            continue;
        }
        pointer.touch.phase = TouchPhase::Canceled;
        m_pointerEvents.push_back(
            {PointerEvent::Type::Cancel, pointer.touch.fingerId, pointer.touch.position});
    }
    m_mouseDown = false;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (!m_keys[i]) continue;
        m_keys[i] = false;
        // Keys are reported as released, with flag and event, just as if their up events had
        // arrived.
        m_keysUp[i] = true;
        m_keyEvents.push_back({static_cast<Key>(i), false, false});
    }
}

void InputSystem::InjectKeyDown(Key key, Repeat repeat) {
    InjectKey(key, true, repeat == Repeat::Yes);
}

void InputSystem::InjectKeyUp(Key key) { InjectKey(key, false, false); }

void InputSystem::InjectFocusLost() { SetFocus(false); }

void InputSystem::InjectFocusGained() { SetFocus(true); }

void InputSystem::SetFocus(bool focused) {
    // Repeated notices of the same state do nothing, so the handler hears only changes.
    if (focused == m_focused) return;
    m_focused = focused;
    // Runs before the FocusLost event is queued and the handler is called, so the handler already
    // finds keys and touches let go.
    if (!focused) CancelEverything();
    m_windowEvents.push_back(
        {focused ? WindowEvent::Type::FocusGained : WindowEvent::Type::FocusLost, 0, 0});
    if (m_focusHandler) m_focusHandler(focused);
}

void InputSystem::InjectQuit() {
    // Stays set across frames, while the Quit event is cleared by the next BeginFrame.
    m_quit = true;
    m_windowEvents.push_back({WindowEvent::Type::Quit, 0, 0});
}

void InputSystem::StartTextInput() {
    // The guard keeps starts and stops paired for the backend: a second start neither calls it
    // again nor wipes a composition in progress.
    if (m_textInput) return;
    m_textInput = true;
    m_composition = {};
    if (m_backend) m_backend->Start();
}

void InputSystem::StopTextInput() {
    if (!m_textInput) return;
    m_textInput = false;
    // Unfinished composition is dropped, not committed.
    m_composition = {};
    if (m_backend) m_backend->Stop();
}

void InputSystem::SetTextInputCaret(int x, int y, int width, int height) {
    if (m_backend) m_backend->SetCaretRect(x, y, width, height);
}

void InputSystem::SetFocusHandler(std::function<void(bool focused)> handler) {
    // Replaces any earlier handler; an empty function turns the calls off.
    m_focusHandler = std::move(handler);
}

}  // namespace engine
