/*
 * Keeps a state per pointer id between frames and works out from it which handlers to call.
 * ProcessPointers first collects the live objects, so stored raw pointers to vanished ones are
 * cleared before use, then ProcessPointer raycasts each input and calls Press, Drag, Release and
 * UpdateHover as the pressed flag and position change. Raycasts walk the canvases from top to
 * bottom and collect hits through RaycastVisitor. The Simulate calls feed a made-up touch through
 * ProcessPointers, so their handlers run before they return. Typed text goes to m_selected, which
 * Press and SetSelected change.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Calls `call` on every live, enabled component of the object that implements I; false when
// there is none.
template <typename I, typename Call>
bool Execute(GameObject* object, Call call) {
    // Null is accepted, so callers can pass the result of FindHandler, or a field that has been
    // cleared, without testing it.
    if (!object || !object->activeInHierarchy()) return false;
    bool any = false;
    // A handler may add components; walk a snapshot.
    std::vector<Component*> components;
    for (const auto& component : object->components()) components.push_back(component.get());
    for (Component* component : components) {
        // Tested just before the call, so a component that an earlier handler in this walk
        // disabled gets no event.
        if (!component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(component)) {
            call(*handler);
            any = true;
        }
    }
    return any;
}

// Uses the same component test as Execute. An object whose only handler is disabled does not
// count, and FindHandler goes on to its parent.
template <typename I>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<I*>(component.get())) return true;
    }
    return false;
}

// The first object from this one up that has a handler for I.
template <typename I>
GameObject* FindHandler(GameObject* object) {
    for (GameObject* up = object; up; up = up->parent()) {
        if (HasHandler<I>(*up)) return up;
    }
    return nullptr;
}

// An object counts as its own ancestor. A null object gives false, which lets UpdateHover find no
// common object when the pointer was over nothing.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* up = object; up; up = up->parent()) {
        if (up == ancestor) return true;
    }
    return false;
}

// Collects the graphics of one canvas that catch a world point, in the order the walk visits them.
// PushMask and PopMask must pair up, because m_masks holds one entry for each mask around the
// graphic being visited.
class RaycastVisitor final : public UiTreeVisitor {
public:
    RaycastVisitor(Canvas& canvas, Vector2 world, std::vector<EventSystem::Hit>& hits)
        : m_canvas(canvas), m_world(world), m_hits(hits) {}

    void PushMask(RectTransform& mask) override {
        // The point is fixed for the whole walk, so the mask is tested once here and only the
        // answer is kept for the graphics below it.
        m_masks.push_back(mask.ContainsWorldPoint(m_world));
    }
    void PopMask() override { m_masks.pop_back(); }
    void VisitGraphic(Graphic& graphic, const GroupState& state) override {
        // Interactability is not tested here: a disabled control still catches the pointer, and so
        // still covers what lies behind it.
        if (!graphic.raycastTarget() || !state.blocksRaycasts) return;
        // Nested masks clip together, so one miss is enough: with {true, false, true} the graphic
        // is skipped.
        if (std::find(m_masks.begin(), m_masks.end(), false) != m_masks.end()) return;
        if (!graphic.HitTest(m_world)) return;
        m_hits.push_back({&graphic, &graphic.gameObject(), &m_canvas});
    }

private:
    Canvas& m_canvas;
    Vector2 m_world;
    std::vector<EventSystem::Hit>& m_hits;
    std::vector<bool> m_masks;
};

}  // namespace

// Event systems stack: the new one becomes current and remembers the one it replaced, which the
// destructor puts back.
EventSystem::EventSystem(SceneManager& scenes) : m_scenes(scenes), m_previous(s_current) {
    s_current = this;
}

EventSystem::~EventSystem() {
    if (s_current == this) s_current = m_previous;
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Hit> hits;
    const std::vector<Canvas*> canvases = Canvas::SortedCanvases(m_scenes);
    // Goes backwards to put the topmost canvas first. Refresh has to come before ScreenToWorld and
    // the hit tests, which depend on the canvas's layout.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->Refresh();
        std::vector<Hit> inCanvas;
        RaycastVisitor visitor(**canvas, (*canvas)->ScreenToWorld(screen), inCanvas);
        WalkCanvas(**canvas, visitor);
        // The walk yields back to front, so each canvas's hits are reversed on their own before
        // they are appended. Back, Front, FrontChild becomes FrontChild, Front, Back, followed by
        // the hits of lower canvases.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

std::optional<EventSystem::Hit> EventSystem::Raycast(Vector2 screen) const {
    std::vector<Hit> hits = RaycastAll(screen);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Collects the addresses of all objects reachable from the scene roots. A destroyed object ends
// its branch, so its children are left out as well; inactive objects are included. Callers look
// stored pointers up by address and need not dereference one that may be stale.
std::unordered_set<GameObject*> EventSystem::AliveObjects() const {
    std::unordered_set<GameObject*> alive;
    std::function<void(GameObject&)> add = [&](GameObject& object) {
        if (object.isDestroyed()) return;
        alive.insert(&object);
        for (const auto& child : object.children()) add(*child);
    };
    for (Scene* scene : m_scenes.scenes()) {
        for (const auto& root : scene->roots()) add(*root);
    }
    return alive;
}

// Answers from the raycast stored by the last ProcessPointers and does no new one. An unknown id
// gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    const auto found = m_pointers.find(pointerId);
    return found != m_pointers.end() && found->second.data.pointerCurrentRaycast != nullptr;
}

std::optional<Vector2> EventSystem::PressedPointerPosition(int pointerId) const {
    const auto found = m_pointers.find(pointerId);
    if (found == m_pointers.end() || !found->second.pressed) return std::nullopt;
    return found->second.data.position;
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(std::count_if(m_pointers.begin(), m_pointers.end(),
                                          [](const auto& entry) { return entry.second.pressed; }));
}

void EventSystem::ProcessPointers(const std::vector<PointerInput>& pointers) {
    // Objects can be destroyed between frames while raw pointers to them are still stored, so this
    // comes before anything uses those pointers.
    const std::unordered_set<GameObject*> alive = AliveObjects();
    // The selection is dropped without OnDeselect, since there is no live object left to tell.
    if (m_selected && !alive.contains(m_selected)) m_selected = nullptr;
    if (m_lastPress && !alive.contains(m_lastPress)) m_lastPress = nullptr;
    for (const PointerInput& input : pointers) ProcessPointer(input, alive);
    // Pointers that went away: release, leave, forget.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        const bool present = std::any_of(pointers.begin(), pointers.end(),
                                         [&](const PointerInput& p) { return p.id == it->first; });
        // A touch reported with pressed=false was already released by ProcessPointer, so its entry
        // goes in the same call. A mouse that is still reported stays, so that it can hover.
        const bool endedTouch = !it->second.pressed && it->second.kind == PointerInput::Kind::Touch;
        if (present && !endedTouch) {
            ++it;
            continue;
        }
        // A pointer missing from the input did not go through ProcessPointer this time, so its
        // stored objects have not been checked yet.
        Forget(it->second, alive);
        // Only a vanished pointer is still pressed here. Release uses its last raycast, so a
        // finger that disappears over the control it pressed still clicks it.
        if (it->second.pressed) Release(it->second);
        UpdateHover(it->second.data, nullptr);
        it = m_pointers.erase(it);
    }
}

// Nulls the stored objects that are no longer alive. The later steps all accept null: without
// pointerDrag, for example, Drag returns at once and Release sends no end drag.
void EventSystem::Forget(PointerState& state, const std::unordered_set<GameObject*>& alive) {
    PointerEventData& data = state.data;
    for (GameObject** object : {&data.pointerEnter, &data.pointerPress, &data.rawPointerPress,
                                &data.pointerDrag, &data.pointerCurrentRaycast}) {
        if (*object && !alive.contains(*object)) *object = nullptr;
    }
}

void EventSystem::ProcessPointer(const PointerInput& input,
                                 const std::unordered_set<GameObject*>& alive) {
    auto [it, isNew] = m_pointers.try_emplace(input.id);
    PointerState& state = it->second;
    PointerEventData& data = state.data;
    if (isNew) {
        data.pointerId = input.id;
        // Seeds the position so that the first delta is zero instead of a jump from the default
        // position.
        data.position = input.position;
        state.kind = input.kind;
    }
    // Must precede the hover update, which walks up the parents of pointerEnter.
    Forget(state, alive);
    data.delta = input.position - data.position;
    data.position = input.position;
    const std::optional<Hit> hit = Raycast(input.position);
    data.pointerCurrentRaycast = hit ? hit->object : nullptr;

    // Press and release are found by comparing the report with the stored flag, so a held pointer
    // is pressed once however many frames it lasts.
    if (input.pressed && !state.pressed) {
        state.pressed = true;
        Press(state);
    } else if (!input.pressed && state.pressed) {
        // The releasing report may also carry a move. Handling it first delivers that last delta,
        // and may even begin a drag: pressed at x 0 and lifted at x 20 with a threshold of 10 is a
        // drag, not a click.
        Drag(state);
        // Cleared before Release, so handlers that ask for pressed pointers no longer find this
        // one, and the sweep in ProcessPointers does not release it again.
        state.pressed = false;
        Release(state);
        // A lifted finger leaves; a mouse stays over what it points at.
        if (state.kind == PointerInput::Kind::Touch) UpdateHover(data, nullptr);
        return;
    }
    if (state.pressed || state.kind == PointerInput::Kind::Mouse) {
        UpdateHover(data, data.pointerCurrentRaycast);
    }
    if (state.pressed) Drag(state);
}

void EventSystem::Press(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* target = data.pointerCurrentRaycast;
    // A mouse keeps its entry from one press to the next, so the fields of the previous press are
    // reset here.
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.used = false;
    data.pressPosition = data.position;
    // Hover is brought up to date first, so an object gets its enter before its down.
    UpdateHover(data, target);

    // Without a down handler the press belongs to the object that would take the click, so Release
    // can still match the two. If a child handles down and only its parent handles click, the
    // objects differ and no click is sent.
    GameObject* pressed = FindHandler<IPointerDownHandler>(target);
    if (pressed) {
        Execute<IPointerDownHandler>(pressed, [&](auto& h) { h.OnPointerDown(data); });
    } else {
        pressed = FindHandler<IPointerClickHandler>(target);
    }
    // Fingers get a new id for every touch, so repeated presses are counted across pointers.
    const double now = Time::unscaledTime();
    // Time is measured from press to press on the same object. Presses at 0.0, 0.2 and 0.4 s count
    // 1, 2, 3; a gap of 0.3 s or more starts again at 1. The null test keeps presses on nothing
    // from adding up.
    if (pressed && pressed == m_lastPress && now - m_lastPressTime < MultiClickSeconds) {
        data.clickCount = m_lastClickCount + 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    m_lastPress = pressed;
    m_lastPressTime = now;
    m_lastClickCount = data.clickCount;
    // Set after OnPointerDown has run, so a down handler does not see this press's pointerPress or
    // clickCount yet.
    data.pointerPress = pressed;
    data.rawPointerPress = target;
    // The drag target is fixed at the press and may be a parent of the pressed object. It keeps
    // receiving the drag when the pointer moves over something else.
    data.pointerDrag = FindHandler<IDragHandler>(target);

    // A press selects the control it lands on, or clears the selection.
    GameObject* selectable = FindHandler<ISelectHandler>(target);
    // A control that is not interactable cannot take the selection, and pressing it clears the
    // current one. An object with a select handler but no Selectable is accepted.
    if (selectable) {
        auto* control = selectable->GetComponent<Selectable>();
        if (control && !control->IsInteractable()) selectable = nullptr;
    }
    if (selectable != m_selected) SetSelected(selectable);
    pointerPressed.Invoke(data);
}

void EventSystem::Release(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* target = data.pointerCurrentRaycast;
    // pointerPress is null when a drag has already taken the press away; its up was sent then, and
    // Execute does nothing here.
    Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(target);
    // A click needs the pointer to end over the same click handler it pressed, with no drag begun
    // in between.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(clickHandler, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (data.pointerDrag && data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag, [&](auto& h) { h.OnEndDrag(data); });
    }
    // Cleared after the handlers, so that they can still read what was pressed and dragged.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    // With nothing to drag the click stays possible: the pointer may leave the control and still
    // click it by coming back before release.
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        // Measured from the press, not from the last frame, so slow movement adds up. With the
        // default of 10, a move to 5 pixels waits and one to exactly 10 begins.
        if (Vector2::Distance(data.pressPosition, data.position) < m_dragThreshold) return;
        data.dragging = true;
        Execute<IBeginDragHandler>(data.pointerDrag, [&](auto& h) { h.OnBeginDrag(data); });
        // A drag takes the pointer from a pressed control that does not drag itself.
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress, [&](auto& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
        }
        // Stays false until the next press, so returning to the start does not bring the click
        // back.
        data.eligibleForClick = false;
    }
    // The frame that begins a drag also sends its own move. From 0 to 5 to 20 the handler first
    // gets 15; the 5 below the threshold are not sent. A pointer held still sends nothing.
    if (data.delta != Vector2{}) {
        Execute<IDragHandler>(data.pointerDrag, [&](auto& h) { h.OnDrag(data); });
    }
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
    if (target == data.pointerEnter) return;
    // The deepest object both chains share stays entered.
    GameObject* common = nullptr;
    // Climbing from the target, the first object also in the old chain is the deepest shared one.
    // Going from Button/Label to Button gives Button, so only Label gets an exit. When either side
    // is null nothing is shared and the whole chain changes.
    for (GameObject* up = target; up && !common; up = up->parent()) {
        if (IsSelfOrAncestor(up, data.pointerEnter)) common = up;
    }
    for (GameObject* up = data.pointerEnter; up && up != common; up = up->parent()) {
        Execute<IPointerExitHandler>(up, [&](auto& h) { h.OnPointerExit(data); });
    }
    // Changed between the two loops: exit handlers still read the old object and enter handlers
    // the new one.
    data.pointerEnter = target;
    for (GameObject* up = target; up && up != common; up = up->parent()) {
        Execute<IPointerEnterHandler>(up, [&](auto& h) { h.OnPointerEnter(data); });
    }
}

Subscription EventSystem::AttachTo(Player& player,
                                   std::function<std::vector<PointerInput>()> source) {
    // The lambda holds this, so the returned subscription must end before the event system does.
    return player.beforeUpdate.Subscribe(
        [this, source = std::move(source)] { ProcessPointers(source()); });
}

void EventSystem::SendScroll(Vector2 screen, Vector2 delta) {
    const std::optional<Hit> hit = Raycast(screen);
    PointerEventData data;
    // Differs from the simulated touch's id. The data is local and never enters m_pointers, so
    // scrolling leaves hover, presses and drags alone.
    data.pointerId = SimulatedPointerId - 1;
    data.position = screen;
    data.pressPosition = screen;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = hit ? hit->object : nullptr;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(data.pointerCurrentRaycast),
                            [&](auto& h) { h.OnScroll(data); });
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == m_selected) return;
    GameObject* previous = m_selected;
    // Set before either callback, so selected() already answers the new object inside OnDeselect
    // and OnSelect.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](auto& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
}

void EventSystem::RequestTextInput(bool active) {
    if (active == m_textInputRequested) return;
    // Stored before the event fires, so a listener that reads textInputRequested sees the new
    // value.
    m_textInputRequested = active;
    textInputChanged.Invoke(active);
}

void EventSystem::SendText(const std::string& utf8) {
    // With nothing selected Execute gets null and the text is dropped; compositions and edit keys
    // behave the same way.
    Execute<ITextInputHandler>(m_selected, [&](auto& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendComposition(const std::string& utf8, int cursor) {
    Execute<ITextInputHandler>(m_selected, [&](auto& h) { h.OnTextComposition(utf8, cursor); });
}

void EventSystem::SendEditKey(EditKey key) {
    Execute<ITextInputHandler>(m_selected, [&](auto& h) { h.OnEditKey(key); });
}

base::Result<Vector2> EventSystem::ScreenCenter(const GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 object.path() + " is not on a canvas");
    }
    // Lay the canvas out first: before the first frame is drawn or hit, its rectangle may not
    // know the screen or its scaler yet.
    canvas->rootCanvas().Refresh();
    const auto corners = object.transform().GetWorldCorners();
    // Corners 0 and 2 must be opposite ones: the middle of that diagonal is the centre even when
    // the rectangle is rotated.
    const Vector2 center = Vector2::Lerp(corners[0], corners[2], 0.5f);
    return canvas->WorldToScreen(center);
}

// Runs the checks without sending any event. `screen` is written as soon as the centre is known,
// even if a later check fails, so callers may use it only on success.
base::Status EventSystem::CheckClickable(GameObject& object, Vector2& screen) {
    const std::string path = object.path();
    if (object.isDestroyed())
        return base::Error::Make(base::Error::Code::NotFound, path + " is destroyed");
    if (!object.activeInHierarchy()) {
        return base::Error::Make(base::Error::Code::InvalidArgument, path + " is inactive");
    }
    // Only a Selectable on the object itself is asked; an object without one passes.
    if (auto* selectable = object.GetComponent<Selectable>();
        selectable && (!selectable->enabled() || !selectable->IsInteractable())) {
        return base::Error::Make(base::Error::Code::InvalidArgument, path + " is not interactable");
    }
    base::Result<Vector2> center = ScreenCenter(object);
    if (!center) return center.error();
    screen = *center;
    const std::optional<Hit> hit = Raycast(screen);
    if (!hit) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 path + " catches no pointer at its centre (no raycast target)");
    }
    // A hit on a child counts, since its events climb to the parents: a label that fills a button
    // does not cover it.
    if (!IsSelfOrAncestor(&object, hit->object)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 path + " is covered by " + hit->object->path());
    }
    return {};
}

// ProcessPointers releases whatever its list leaves out, so a simulated touch has to be sent along
// with the real pointers. Repeating them unchanged keeps a held finger held, with a zero delta.
std::vector<PointerInput> EventSystem::OtherPointers() const {
    std::vector<PointerInput> pointers;
    for (const auto& [id, state] : m_pointers) {
        if (id != SimulatedPointerId) {
            pointers.push_back({id, state.data.position, state.pressed, state.kind});
        }
    }
    return pointers;
}

base::Status EventSystem::SimulateClick(GameObject& object) {
    Vector2 screen;
    if (base::Status status = CheckClickable(object, screen); !status) return status;
    std::vector<PointerInput> pointers = OtherPointers();
    pointers.push_back({SimulatedPointerId, screen, true, PointerInput::Kind::Touch});
    ProcessPointers(pointers);
    // The second call releases at the same spot, and its sweep erases the simulated touch. Success
    // means the pointer was sent, not that a handler reacted.
    pointers.back().pressed = false;
    ProcessPointers(pointers);
    return {};
}

base::Status EventSystem::SimulateDrag(GameObject& object, Vector2 delta, int steps) {
    Vector2 screen;
    if (base::Status status = CheckClickable(object, screen); !status) return status;
    // With zero or negative steps the loop would not run and the pointer would never move.
    steps = std::max(1, steps);
    std::vector<PointerInput> pointers = OtherPointers();
    pointers.push_back({SimulatedPointerId, screen, true, PointerInput::Kind::Touch});
    ProcessPointers(pointers);
    for (int step = 1; step <= steps; ++step) {
        // Computed from the start each time, so rounding does not build up and the last step lands
        // on screen + delta. A delta of 80 in 8 steps moves 10 pixels per call.
        pointers.back().position = screen + delta * (static_cast<float>(step) / steps);
        ProcessPointers(pointers);
    }
    pointers.back().pressed = false;
    ProcessPointers(pointers);
    return {};
}

base::Result<GameObject*> EventSystem::FindByPath(std::string_view path) const {
    GameObject* object = m_scenes.FindObject(path);
    if (!object) {
        return base::Error::Make(base::Error::Code::NotFound, "no object at " + std::string(path));
    }
    return object;
}

base::Status EventSystem::SimulateClick(std::string_view path) {
    base::Result<GameObject*> object = FindByPath(path);
    if (!object) return object.error();
    return SimulateClick(**object);
}

base::Status EventSystem::SimulateDrag(std::string_view path, Vector2 delta, int steps) {
    base::Result<GameObject*> object = FindByPath(path);
    if (!object) return object.error();
    return SimulateDrag(**object, delta, steps);
}

base::Status EventSystem::SimulateType(GameObject& object, const std::string& utf8) {
    // Checked before the click, so an object that takes no text gets no pointer events either.
    if (!HasHandler<ITextInputHandler>(object)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 object.path() + " takes no text");
    }
    if (base::Status status = SimulateClick(object); !status) return status;
    // The click can succeed and still select something else, such as a child with its own select
    // handler; the text would then go there.
    if (m_selected != &object) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 object.path() + " did not take focus");
    }
    SendText(utf8);
    SendEditKey(EditKey::Submit);
    // Handlers of the submit may already have moved the selection, and that choice is left alone.
    if (m_selected == &object) SetSelected(nullptr);
    return {};
}

base::Status EventSystem::SimulateType(std::string_view path, const std::string& utf8) {
    base::Result<GameObject*> object = FindByPath(path);
    if (!object) return object.error();
    return SimulateType(**object, utf8);
}

}  // namespace engine::ui
