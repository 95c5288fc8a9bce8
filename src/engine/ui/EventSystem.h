#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Result.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class Player;
class SceneManager;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// One pointer as the input layer reports it for a frame. Screen pixels, origin lower-left, y
// up. A touch that ends is reported once more with pressed=false (or simply left out); a mouse
// keeps hovering while no button is held.
struct PointerInput {
    enum class Kind { Touch, Mouse, Num };
    int id = 0;
    Vector2 position;
    bool pressed = false;
    Kind kind = Kind::Touch;
};

// Turns pointers into ui events: raycasts each one to the topmost raycast target in draw order
// (higher canvas sorting first, then later siblings), skipping graphics under a canvas group
// that does not block raycasts and graphics clipped away by a mask, and sends enter, exit,
// down, up, click, begin drag, drag and end drag to the first handler on the hit object or its
// parents. Controls under a non-interactable group still catch the pointer but do not react.
// Also routes typed text to the selected object. Borrows the scene manager.
class EventSystem {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
    };

    explicit EventSystem(SceneManager& scenes);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system still alive; null when none.
    static EventSystem* current() { return s_current; }

    // Topmost first; empty when nothing catches the point.
    std::vector<Hit> RaycastAll(Vector2 screen) const;
    std::optional<Hit> Raycast(Vector2 screen) const;

    // True when the pointer (by id) is over a raycast target of the ui, for gestures that
    // must not start under a button.
    bool IsPointerOverUi(int pointerId) const;
    // Where a pressed pointer is now (screen pixels); nothing once it is up or unknown. Gestures
    // follow fingers with it between their own events.
    std::optional<Vector2> PressedPointerPosition(int pointerId) const;
    // How many pointers are pressed now, on the ui or not.
    int pressedPointerCount() const;

    // Feeds one frame of pointers. Pointers seen before and missing now are released.
    void ProcessPointers(const std::vector<PointerInput>& pointers);
    // Runs ProcessPointers each frame before Update with what the source answers.
    [[nodiscard]] Subscription AttachTo(Player& player,
                                        std::function<std::vector<PointerInput>()> source);

    // Sends a mouse wheel's notches to the first scroll handler at the screen position.
    void SendScroll(Vector2 screen, Vector2 delta);

    GameObject* selected() const { return m_selected; }
    // Sends deselect to the old object and select to the new one (null clears).
    void SetSelected(GameObject* object);

    // Text for the selected object: committed text, the IME's composition and editing keys.
    void SendText(const std::string& utf8);
    void SendComposition(const std::string& utf8, int cursor);
    void SendEditKey(EditKey key);
    // A text field asks for the platform's text input (keyboard, IME) while it is edited; the
    // input module starts and stops it.
    void RequestTextInput(bool active);
    bool textInputRequested() const { return m_textInputRequested; }
    Event<bool> textInputChanged;
    // Where the edited field's caret is, in output pixels (x, y of the top-left, y down), so
    // the IME can place its candidate list beside it.
    void SetTextInputCaret(Rect pixels) { textInputCaretMoved.Invoke(pixels); }
    Event<Rect> textInputCaretMoved;

    // For the test driver: presses and releases a pointer at the object's centre, through the
    // same path as a finger. Fails, naming the object, when it is destroyed, inactive, not
    // interactable, not on a canvas, or when the topmost raycast target at its centre is not
    // the object or one of its children (another panel or a touch block covers it).
    base::Status SimulateClick(GameObject& object);
    // Presses at the object's centre, moves by delta (screen pixels) in `steps` moves and
    // releases, all within the call. The same checks as SimulateClick.
    base::Status SimulateDrag(GameObject& object, Vector2 delta, int steps = 8);
    // The same by path ("Scene/a/b"); fails naming the path when no object is there.
    base::Status SimulateClick(std::string_view path);
    base::Status SimulateDrag(std::string_view path, Vector2 delta, int steps = 8);
    // Clicks a text field, types the text as committed input and submits it, as a player
    // would: the field's limits and filters apply and onEndEdit fires. Fails as SimulateClick
    // does, or when the object has no text field.
    base::Status SimulateType(GameObject& object, const std::string& utf8);
    base::Status SimulateType(std::string_view path, const std::string& utf8);
    // The centre of an object's rectangle on screen; fails when it is on no canvas.
    static base::Result<Vector2> ScreenCenter(const GameObject& object);

    // Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Fires with every pointer that goes down, whatever it lands on, for effects and gestures
    // outside the ui (a tap effect).
    Event<const PointerEventData&> pointerPressed;

    static constexpr int SimulatedPointerId = -100;
    static constexpr double MultiClickSeconds = 0.3;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        PointerInput::Kind kind = PointerInput::Kind::Touch;
    };

    base::Status CheckClickable(GameObject& object, Vector2& screen);
    base::Result<GameObject*> FindByPath(std::string_view path) const;
    std::vector<PointerInput> OtherPointers() const;
    void ProcessPointer(const PointerInput& input, const std::unordered_set<GameObject*>& alive);
    void Press(PointerState& state);
    void Release(PointerState& state);
    void Drag(PointerState& state);
    void UpdateHover(PointerEventData& data, GameObject* target);
    void Forget(PointerState& state, const std::unordered_set<GameObject*>& alive);
    std::unordered_set<GameObject*> AliveObjects() const;

    static inline EventSystem* s_current = nullptr;

    SceneManager& m_scenes;
    std::map<int, PointerState> m_pointers;
    GameObject* m_selected = nullptr;
    bool m_textInputRequested = false;
    GameObject* m_lastPress = nullptr;
    double m_lastPressTime = -1.0;
    int m_lastClickCount = 0;
    float m_dragThreshold = 10.0f;
    EventSystem* m_previous = nullptr;
};

}  // namespace engine::ui
