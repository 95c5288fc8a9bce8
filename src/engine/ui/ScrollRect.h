#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Scrolls a content rectangle inside a viewport by dragging, horizontally and/or vertically,
// with inertia after release. The content must be a child of the viewport (the ScrollRect's
// own object unless set); the viewport gets a RectMask so nothing outside it is drawn or hit.
// Clamped keeps the content over the viewport; Elastic lets a drag pull past the ends and
// springs back.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IPointerDownHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped, Num };

    // Borrowed rectangles.
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* content() const { return m_content; }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    RectTransform& viewport() const;

    void SetHorizontal(bool value) { m_horizontal = value; }
    void SetVertical(bool value) { m_vertical = value; }
    bool horizontal() const { return m_horizontal; }
    bool vertical() const { return m_vertical; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    void SetInertia(bool value) { m_inertia = value; }
    // Share of the speed left after one second.
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    // Seconds an elastic overshoot takes to settle.
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    // Units one mouse-wheel notch scrolls.
    void SetScrollSensitivity(float units) { m_scrollSensitivity = units; }

    // 0 at the left and bottom ends, 1 at the right and top; 0 when the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Units per second in the viewport's space.
    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    // The normalized position after every change.
    Event<Vector2> onValueChanged;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    std::string typeName() const override { return "ScrollRect"; }

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move (in the viewport's space) to come back within bounds after
    // moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 position);
    bool PointerInViewport(const PointerEventData& data, Vector2& local) const;
    float SetNormalizedAxis(float value, int axis);

    RectTransform* m_content = nullptr;
    RectTransform* m_viewport = nullptr;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_elasticity = 0.1f;
    float m_scrollSensitivity = 60.0f;

    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    Vector2 m_velocity;
    Vector2 m_springVelocity;
    Vector2 m_lastNormalized{-1, -1};
};

}  // namespace engine::ui
