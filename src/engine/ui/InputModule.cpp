/*
 * Turns one frame of raw input into event system calls and passes text input requests back the
 * other way. Process replays pointer changes in order, then sends scroll, committed text,
 * composition and editing keys. Pointer state in m_pointers lasts across frames, so each snapshot
 * describes every known pointer. The constructor's subscriptions carry start, stop and caret
 * position from the event system to the input layer.
 */
#include "engine/ui/InputModule.h"

#include "engine/core/Player.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Keys without an editing meaning give nullopt and are not sent on. Return is Submit here; the
// receiving field decides whether that means a newline.
std::optional<EditKey> ToEditKey(Key key) {
    switch (key) {
        case Key::Backspace:
            return EditKey::Backspace;
        case Key::Delete:
            return EditKey::Delete;
        case Key::Left:
            return EditKey::Left;
        case Key::Right:
            return EditKey::Right;
        case Key::Home:
            return EditKey::Home;
        case Key::End:
            return EditKey::End;
        case Key::Return:
            return EditKey::Submit;
        case Key::Escape:
            return EditKey::Cancel;
        default:
            return std::nullopt;
    }
}

}  // namespace

InputModule::InputModule(InputSystem& input, EventSystem& events)
    : m_input(input), m_events(events) {
    m_textInput = m_events.textInputChanged.Subscribe([this](bool active) {
        if (active) {
            m_input.StartTextInput();
        } else {
            m_input.StopTextInput();
        }
    });
    m_caret = m_events.textInputCaretMoved.Subscribe([this](Rect pixels) {
        // The caret is reported on each draw while focused, so an unchanged box is not passed on
        // again.
        if (pixels == m_lastCaret) return;
        m_lastCaret = pixels;
        const Vector2 screen = Canvas::screenSize();
        // The inverse of the scale in ToScreen: a 960-wide window on a 1920-wide screen gives 0.5.
        // Unknown sizes fall back to 1.
        const Vector2 scale =
            m_windowSize.x > 0 && m_windowSize.y > 0 && screen.x > 0 && screen.y > 0
                ? Vector2{m_windowSize.x / screen.x, m_windowSize.y / screen.y}
                : Vector2{1, 1};
        m_input.SetTextInputCaret(static_cast<int>(pixels.x * scale.x),
                                  static_cast<int>(pixels.y * scale.y),
                                  static_cast<int>(pixels.width * scale.x + 0.5f),
                                  static_cast<int>(pixels.height * scale.y + 0.5f));
    });
}

Vector2 InputModule::ToScreen(Vector2 window) const {
    const Vector2 screen = Canvas::screenSize();
    const Vector2 scale = m_windowSize.x > 0 && m_windowSize.y > 0
                              ? Vector2{screen.x / m_windowSize.x, screen.y / m_windowSize.y}
                              : Vector2{1, 1};
    // Scaling comes before the flip: in a 960x540 window on a 1920x1080 screen, (480, 135) becomes
    // (960, 810).
    return {window.x * scale.x, screen.y - window.y * scale.y};
}

std::vector<PointerInput> InputModule::Snapshot() const {
    std::vector<PointerInput> pointers;
    for (const auto& [id, pointer] : m_pointers) {
        pointers.push_back({id, pointer.position, pointer.pressed, pointer.kind});
    }
    return pointers;
}

void InputModule::Process() {
    for (const WindowEvent& event : m_input.windowEvents()) {
        // A size that was never set stays zero, which keeps window pixels equal to screen pixels.
        if (event.type == WindowEvent::Type::Resized && m_windowSize != Vector2{}) {
            m_windowSize = {static_cast<float>(event.width), static_cast<float>(event.height)};
        }
    }
    for (const PointerEvent& event : m_input.pointerEvents()) {
        const bool isMouse = event.pointerId == InputSystem::MouseId;
        if (isMouse) m_mouseSeen = true;
        Pointer& pointer = m_pointers[event.pointerId];
        pointer.kind = isMouse ? PointerInput::Kind::Mouse : PointerInput::Kind::Touch;
        pointer.position = ToScreen(event.position);
        switch (event.type) {
            case PointerEvent::Type::Down:
                pointer.pressed = true;
                // Sent at once, so a release later in the same frame can't hide this press.
                m_events.ProcessPointers(Snapshot());
                break;
            case PointerEvent::Type::Up:
            case PointerEvent::Type::Cancel:
                pointer.pressed = false;
                m_events.ProcessPointers(Snapshot());
                // Erased only after the snapshot that reports the release; the mouse entry stays
                // for hovering.
                if (!isMouse) m_pointers.erase(event.pointerId);
                break;
            case PointerEvent::Type::Move:
            case PointerEvent::Type::Num:
                // A move only updates the stored position, which goes out with the next snapshot.
                break;
        }
    }
    // No mouse pointer exists until a mouse event arrives, so touch input alone produces no hover.
    if (m_mouseSeen) {
        Pointer& mouse = m_pointers[InputSystem::MouseId];
        mouse.kind = PointerInput::Kind::Mouse;
        mouse.position = ToScreen(m_input.mousePosition());
    }
    m_events.ProcessPointers(Snapshot());
    if (const Vector2 scroll = m_input.scrollDelta(); scroll != Vector2{}) {
        m_events.SendScroll(ToScreen(m_input.mousePosition()), scroll);
    }

    // Text goes before the composition because a field clears its composition on committed text;
    // the reverse order would wipe one begun in the same frame.
    for (const std::string& text : m_input.committedText()) m_events.SendText(text);
    const Composition& composition = m_input.composition();
    // A composition that becomes empty counts as a change, so the field is told to remove it.
    if (composition.text != m_lastComposition) {
        m_lastComposition = composition.text;
        m_events.SendComposition(composition.text, composition.cursor);
    }
    // Keys come last, so Return in the same frame as typed text ends the edit with that text
    // included.
    for (const KeyEvent& key : m_input.keyEvents()) {
        if (!key.down) continue;
        if (auto edit = ToEditKey(key.key)) m_events.SendEditKey(*edit);
    }
}

Subscription InputModule::AttachTo(Player& player) {
    // The callback holds this module's address, so the subscription must be dropped before the
    // module is destroyed.
    return player.beforeUpdate.Subscribe([this] { Process(); });
}

}  // namespace engine::ui
