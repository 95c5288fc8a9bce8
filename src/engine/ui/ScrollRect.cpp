/*
 * Moves a content rectangle behind a viewport by drag, wheel, glide and spring. Limits are worked
 * out in the viewport's local units: ContentBounds brings the content into that space and
 * CalculateOffset tells how far it has left the ends. The pointer handlers place the content
 * directly; LateUpdate then glides or springs it when no drag is on, measures the drag's speed for
 * the glide to come, and reports a changed position to listeners. OnDrag depends on the start
 * points OnBeginDrag stores.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameSchedule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far past the end a drag of `overStretching` units shows, for a view of that size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below the view's size: 100 units past the end of
    // a 100-unit view show as (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there, so the spring cannot swing back and forth.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform& ScrollRect::viewport() const { return m_viewport ? *m_viewport : transform(); }

void ScrollRect::Awake() {
    GameObject& view = viewport().gameObject();
    // A mask already on the viewport is kept rather than doubled.
    if (!view.GetComponent<RectMask>()) view.AddComponent<RectMask>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewport().rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    // With no content both bounds are equal, so there is no range to scroll and the normalized
    // position is 0.
    if (!m_content) return ViewBounds();
    const Matrix2D toView = viewport().worldToLocal() * m_content->localToWorld();
    const Rect r = m_content->rect();
    // Both corners start from a real point of the content, not from zero, and widen over the other
    // three; rotated content gets its enclosing box.
    Bounds bounds{toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMin()})};
    for (Vector2 corner :
         {Vector2{r.xMax(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 p = toView.Apply(corner);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = m_content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 high, content 100 high and a pivot at the top (y 1), the excess of 200
        // all goes below, so short content rests against the top edge.
        const float excess = Axis(view.size(), axis) - Axis(bounds.size(), axis);
        if (excess > 0) {
            Axis(bounds.min, axis) -= excess * Axis(pivot, axis);
            Axis(bounds.max, axis) += excess * (1 - Axis(pivot, axis));
        }
    }
    return bounds;
}

// Gives the correction needed if the content moved by delta, and zero while it still covers the
// view. For a view of 0..100 and content of -50..150, a delta of 70 gives 20..220 and a correction
// of -20. The content counts as at least the view's size, so at most one end per axis can be out.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted || !m_content) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? m_horizontal : m_vertical)) continue;
        if (Axis(content.min, axis) > Axis(view.min, axis)) {
            Axis(offset, axis) = Axis(view.min, axis) - Axis(content.min, axis);
        } else if (Axis(content.max, axis) < Axis(view.max, axis)) {
            Axis(offset, axis) = Axis(view.max, axis) - Axis(content.max, axis);
        }
    }
    return offset;
}

Vector2 ScrollRect::contentPosition() const {
    return m_content ? m_content->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!m_content) return;
    const Vector2 current = m_content->anchoredPosition();
    // An axis that does not scroll keeps its place, whatever the caller asked for.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    // LateUpdate calls this every frame outside a drag, so a list at rest must not write its
    // transform.
    if (position == current) return;
    m_content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // 0 is the left or lower end and 1 the right or upper one: a view of 0..100 over content
        // of -50..250 gives 50 / 200 = 0.25. Content no larger than the view gives 0 instead of a
        // division by zero.
        const float range = Axis(content.size(), axis) - Axis(view.size(), axis);
        Axis(result, axis) =
            range > 1e-4f ? (Axis(view.min, axis) - Axis(content.min, axis)) / range : 0.0f;
    }
    return result;
}

// Moves nothing itself; it returns the shift that would bring the axis to value. With a view of
// 0..100 and content of -50..250, a value of 0.5 wants the minimum at -100, a shift of -50.
float ScrollRect::SetNormalizedAxis(float value, int axis) {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float range = Axis(content.size(), axis) - Axis(view.size(), axis);
    const float wantedMin = Axis(view.min, axis) - value * range;
    return wantedMin - Axis(content.min, axis);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!m_content) return;
    const Vector2 delta{SetNormalizedAxis(position.x, 0), SetNormalizedAxis(position.y, 1)};
    // The content is a child of the viewport, so viewport units are its parent's units.
    m_content->SetAnchoredPosition(m_content->anchoredPosition() + delta);
    m_velocity = {};
    // Remembering the new position keeps LateUpdate from reporting the same change a second time.
    m_lastNormalized = normalizedPosition();
    onValueChanged.Invoke(m_lastNormalized);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

// Converts the pointer to viewport units and does not test whether it lies inside; false means
// there is no Canvas above to convert with.
bool ScrollRect::PointerInViewport(const PointerEventData& data, Vector2& local) const {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return false;
    local = viewport().worldToLocal().Apply(canvas->ScreenToWorld(data.position));
    return true;
}

// A press catches gliding content, even if no drag follows.
void ScrollRect::OnPointerDown(PointerEventData& /*data*/) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !m_content) return;
    // Measured from where the press was, so the threshold's distance is not lost.
    PointerEventData press = data;
    press.position = data.pressPosition;
    if (!PointerInViewport(press, m_pointerStart)) return;
    m_contentStart = contentPosition();
    m_previousPosition = m_contentStart;
    m_velocity = {};
    m_dragging = true;
    // Applies the distance already covered since the press at once.
    OnDrag(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_dragging || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!PointerInViewport(data, local)) return;
    // Measured from the drag's start, not from the last frame, so overshoot does not add up and
    // the content meets the finger again on the way back.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    // Past the ends: clamp, or show a rubber-band share of the overshoot.
    const Vector2 offset = CalculateOffset(position - contentPosition());
    position += offset;
    // The offset has put the content back at the end; this lets part of the overshoot show again.
    // Dragged 100 units too far in a 100-unit view, it ends up about 35.5 past the end.
    if (m_movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentPosition(position);
}

// The velocity is left alone, as LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !m_content || m_dragging) return;
    Vector2 delta = data.scrollDelta;
    // A vertical-only list scrolls with a sideways wheel too.
    if (m_vertical && !m_horizontal && delta.y == 0) delta.y = -delta.x;
    // Rolling up shows what is above: the content moves down.
    Vector2 position = contentPosition() - delta * m_scrollSensitivity;
    // Elastic content may be rolled past its end here; LateUpdate springs it back.
    if (m_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - contentPosition());
    }
    m_velocity = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!m_content) return;
    const float dt = Time::unscaledDeltaTime();
    if (!m_dragging && dt > 0) {
        const Vector2 offset = CalculateOffset({});
        Vector2 position = contentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(m_velocity, axis);
            // Out of bounds the spring takes over and the glide on that axis is dropped, so the
            // two do not pull against each other.
            if (m_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& spring = Axis(m_springVelocity, axis);
                const float p = Axis(position, axis);
                Axis(position, axis) =
                    SmoothDamp(p, p + Axis(offset, axis), spring, m_elasticity, dt);
                v = 0;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at a
                // rate of 0.1, a speed of 100 is 10 after one second, however many frames that
                // took.
                v *= std::pow(m_decelerationRate, dt);
                // The decay alone would never reach zero, and frames would go on being requested
                // below.
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // Speed into a wall is gone.
            const Vector2 fix = CalculateOffset(position - contentPosition());
            if (fix.x != 0) m_velocity.x = 0;
            if (fix.y != 0) m_velocity.y = 0;
            position += fix;
        }
        SetContentPosition(position);
        // Still gliding or springing back: the next frame moves it again.
        if (!(m_velocity == Vector2{}) || !(CalculateOffset({}) == Vector2{})) {
            FrameSchedule::RequestFrame();
        }
    }
    if (m_dragging && m_inertia && dt > 0) {
        const Vector2 current = contentPosition();
        const Vector2 frameVelocity = (current - m_previousPosition) / dt;
        // Blends in a share of the newest speed, 0.2 for a 0.02 s frame, so one jerky frame does
        // not decide the glide and holding still before release lets it fade. The cap keeps a long
        // frame from overshooting the measured speed.
        m_velocity = Vector2::Lerp(m_velocity, frameVelocity, std::min(1.0f, dt * 10));
    }
    // Taken after all movement of this frame, so the next difference covers just what a drag adds.
    m_previousPosition = contentPosition();
    const Vector2 normalized = normalizedPosition();
    if (!(normalized == m_lastNormalized)) {
        // Stored before the call, so a listener that sets the position itself does not have its
        // newer value overwritten.
        m_lastNormalized = normalized;
        onValueChanged.Invoke(normalized);
    }
}

}  // namespace engine::ui
