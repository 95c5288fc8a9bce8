/*
 * Keeps a value within a range and maps it to and from positions along a track. Pointer input is
 * converted to a fraction of the track in SetFromPointer, then passes through SetNormalizedValue
 * to SetValue, where changes of the value are clamped, stored, shown and announced. UpdateVisuals
 * goes the other way, turning the value into anchors for the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    m_min = min;
    // A reversed range collapses to its minimum: (5, 2) becomes 5 to 5. This also keeps the bounds
    // in the order std::clamp requires.
    m_max = std::max(min, max);
    // Fits the old value into the new range, which may fire onValueChanged.
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool value) {
    m_wholeNumbers = value;
    SetValue(m_value);
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value, Notify notify) {
    const float clamped = Clamp(value);
    const bool changed = clamped != m_value;
    m_value = clamped;
    // Runs even for an unchanged value, because a new range alone moves the handle.
    UpdateVisuals();
    if (changed && notify == Notify::Send) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute; 0 avoids dividing by zero.
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetNormalizedValue(float value, Notify notify) {
    SetValue(Lerp(m_min, m_max, Clamp01(value)), notify);
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    const bool reversed =
        m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (m_fill) {
        Vector2 min = m_fill->anchorMin(), max = m_fill->anchorMax();
        // Only the sliding axis changes. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        min = set(min, reversed ? 1.0f - n : 0.0f);
        max = set(max, reversed ? 1.0f : n);
        m_fill->SetAnchors(min, max);
    }
    if (m_handle) {
        const float at = reversed ? 1.0f - n : n;
        m_handle->SetAnchors(set(m_handle->anchorMin(), at), set(m_handle->anchorMax(), at));
    }
}

RectTransform& Slider::track() const {
    // Measure on the parent, since the handle itself moves with the value.
    if (m_handle && m_handle->parent()) return static_cast<RectTransform&>(*m_handle->parent());
    if (m_fill && m_fill->parent()) return static_cast<RectTransform&>(*m_fill->parent());
    return transform();
}

void Slider::SetFromPointer(const PointerEventData& data) {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    const RectTransform& rect = track();
    const Vector2 local = rect.worldToLocal().Apply(canvas->ScreenToWorld(data.position));
    const Rect r = rect.rect();
    const bool horizontal =
        m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    // On a track from -500 to 500, a local x of -250 gives 250 / 1000 = 0.25; positions past the
    // ends are clamped later.
    float n = horizontal ? (r.width > 0 ? (local.x - r.xMin()) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.yMin()) / r.height : 0);
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base class records the press for the tint, even when the value may not change.
    Selectable::OnPointerDown(data);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data);
}

}  // namespace engine::ui
