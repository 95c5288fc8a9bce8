#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine {

// The frame's input state: pointers, keys, text and window events. Fed by SdlEventPump in a
// window, or by the Inject calls (tests, the driver script). Call BeginFrame once per frame
// before feeding that frame's events; reads then answer for the frame.
//
// Pointer ids: the mouse is MouseId; touch fingers get the lowest free id from FirstFingerId.
// The mouse counts as a touch while its left button is held. On desktop, holding Control
// while the mouse button is down adds a second finger (EmulatedFingerId) mirrored around the
// point where the button went down, so dragging away pinches and circling twists.
class InputSystem {
public:
    static constexpr int MouseId = 0;
    static constexpr int EmulatedFingerId = 1;
    static constexpr int FirstFingerId = 2;

    enum class SecondFingerEmulation { Off, On };

    // Starts and stops the platform's text input (the on-screen keyboard, the IME).
    class TextInputBackend {
    public:
        virtual ~TextInputBackend() = default;
        virtual void Start() = 0;
        virtual void Stop() = 0;
        // Where the caret is, in window pixels, so the IME's candidate list sits beside it.
        virtual void SetCaretRect(int x, int y, int width, int height) = 0;
    };

    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame();

    // Pointers.
    void InjectMouseMove(Vector2 position);
    void InjectMouseDown(Vector2 position);
    void InjectMouseUp(Vector2 position);
    // `finger` is the platform's finger key; the system gives it a small id.
    void InjectTouchDown(std::int64_t finger, Vector2 position);
    void InjectTouchMove(std::int64_t finger, Vector2 position);
    void InjectTouchUp(std::int64_t finger, Vector2 position);
    void InjectTouchCancel(std::int64_t finger);
    // Mouse wheel or touchpad scroll, in wheel steps (positive y: away from the player).
    void InjectScroll(Vector2 delta);
    // Keys, text, window.
    enum class Repeat { No, Yes };
    void InjectKeyDown(Key key, Repeat repeat = Repeat::No);
    void InjectKeyUp(Key key);
    void InjectText(std::string_view committed);
    void InjectComposition(std::string_view text, int cursor, int selectionLength);
    void InjectResize(int width, int height);
    void InjectFocusLost();
    void InjectFocusGained();
    void InjectQuit();

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // Touches in the order they began; i must be below touchCount().
    const Touch& GetTouch(int index) const { return m_touches[index].touch; }
    std::optional<Touch> FindTouch(int fingerId) const;
    const std::vector<PointerEvent>& pointerEvents() const { return m_pointerEvents; }
    Vector2 mousePosition() const { return m_mousePosition; }
    bool isMouseButtonHeld() const { return m_mouseDown; }
    // Scrolling this frame, summed.
    Vector2 scrollDelta() const { return m_scroll; }

    bool GetKey(Key key) const { return m_keys[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_keysDown[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_keysUp[Index(key)]; }
    const std::vector<KeyEvent>& keyEvents() const { return m_keyEvents; }

    void StartTextInput();
    void StopTextInput();
    void SetTextInputCaret(int x, int y, int width, int height);
    bool isTextInputActive() const { return m_textInput; }
    // Text committed this frame, in order (IME commits and typed characters).
    const std::vector<std::string>& committedText() const { return m_committed; }
    const Composition& composition() const { return m_composition; }

    const std::vector<WindowEvent>& windowEvents() const { return m_windowEvents; }
    bool isFocused() const { return m_focused; }
    bool quitRequested() const { return m_quit; }

    // Called once per change of focus (false: the application goes to the background).
    void SetFocusHandler(std::function<void(bool focused)> handler);
    void SetSecondFingerEmulation(SecondFingerEmulation emulation) { m_emulation = emulation; }
    // Borrowed; null detaches. The pump installs one in a window.
    void SetTextInputBackend(TextInputBackend* backend) { m_backend = backend; }

private:
    struct Pointer {
        Touch touch;
        std::int64_t finger = -1;  // platform key for touch fingers
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Pointer* FindPointer(int id);
    Pointer* FindFinger(std::int64_t finger);
    void Press(int id, std::int64_t finger, Vector2 position);
    void MovePointer(Pointer& pointer, Vector2 position);
    void Release(int id, Vector2 position, bool cancelled);
    int FreeFingerId() const;
    bool EmulationHeld() const;
    void UpdateEmulatedFinger();
    Vector2 MirroredMouse() const;
    void CancelEverything();
    void InjectKey(Key key, bool down, bool repeat);
    void SetFocus(bool focused);

    std::vector<Pointer> m_touches;
    std::vector<PointerEvent> m_pointerEvents;
    Vector2 m_mousePosition;
    Vector2 m_mousePressPosition;
    bool m_mouseDown = false;
    Vector2 m_scroll;
    SecondFingerEmulation m_emulation = SecondFingerEmulation::On;

    std::array<bool, static_cast<size_t>(Key::Num)> m_keys{};
    std::array<bool, static_cast<size_t>(Key::Num)> m_keysDown{};
    std::array<bool, static_cast<size_t>(Key::Num)> m_keysUp{};
    std::vector<KeyEvent> m_keyEvents;

    bool m_textInput = false;
    std::vector<std::string> m_committed;
    Composition m_composition;
    TextInputBackend* m_backend = nullptr;

    std::vector<WindowEvent> m_windowEvents;
    bool m_focused = true;
    bool m_quit = false;
    std::function<void(bool)> m_focusHandler;
};

}  // namespace engine
