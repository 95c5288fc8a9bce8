#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One pointer (a finger or the mouse) as the event system sends it to handlers. Positions are
// screen pixels, origin at the lower-left, y up. The object pointers borrow objects of the
// scene and are valid during the call only.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    // Mouse-wheel notches this frame (x right, y up); zero for other events.
    Vector2 scrollDelta;
    // 1 for a single click, 2 for a second click on the same object soon after, and so on.
    int clickCount = 0;
    double clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    // The topmost raycast target under the pointer, and where the press and drag went.
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    // A handler may set this to tell others the event was consumed.
    bool used = false;
};

// Handlers are components that implement these; the event system looks for the first one on
// the hit object or its parents.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Sent to the object a press selects (the pressed control) and to the one it leaves.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keys the event system passes to the selected object (a text field).
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel, Num };

// Text typed while the object is selected: committed text, the IME's composition (shown, not
// yet committed; empty when it ends) and editing keys.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnTextComposition(const std::string& utf8, int cursor) = 0;
    virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace engine::ui
