#pragma once

#include <array>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Geometry.h"

namespace engine {

class GameObject;

// Where an object sits relative to its parent: a position, a scale and a rotation about the
// z axis (degrees, counter-clockwise), in a y-up space measured in canvas units.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }
    Transform* parent() const;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { FrameSchedule::Assign(m_localPosition, position); }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { FrameSchedule::Assign(m_localScale, scale); }
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { FrameSchedule::Assign(m_localRotation, degrees); }

    // Parent space → this object's space and back, composed up to the root.
    Matrix2D localToParent() const;
    Matrix2D localToWorld() const;
    Matrix2D worldToLocal() const { return localToWorld().Inverse(); }

    Vector3 position() const;  // world position
    void SetPosition(Vector3 worldPosition);
    Vector2 lossyScale() const;

protected:
    // Where the local origin sits in the parent's space before the local position is added;
    // rect transforms place it from anchors.
    virtual Vector2 parentOrigin() const { return {}; }

private:
    GameObject* m_owner;
    Vector3 m_localPosition;
    Vector3 m_localScale = Vector3::One();
    float m_localRotation = 0.0f;
};

// A transform with a rectangle: anchors (fractions of the parent's rectangle), a pivot (a
// fraction of its own), an anchored position (pivot offset from the anchor point) and a size
// delta (size beyond the anchors' span). A root rectangle takes its size from SetRootSize
// (the canvas does this).
class RectTransform final : public Transform {
public:
    using Transform::Transform;

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return localPosition().xy(); }
    Vector2 sizeDelta() const { return m_sizeDelta; }

    void SetAnchorMin(Vector2 anchor) { FrameSchedule::Assign(m_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { FrameSchedule::Assign(m_anchorMax, anchor); }
    void SetAnchors(Vector2 min, Vector2 max) {
        FrameSchedule::Assign(m_anchorMin, min);
        FrameSchedule::Assign(m_anchorMax, max);
    }
    void SetPivot(Vector2 pivot) { FrameSchedule::Assign(m_pivot, pivot); }
    void SetAnchoredPosition(Vector2 position) {
        SetLocalPosition({position.x, position.y, localPosition().z});
    }
    void SetSizeDelta(Vector2 size) { FrameSchedule::Assign(m_sizeDelta, size); }
    // Stretch over the whole parent.
    void SetFill();
    // Fixed size at an anchor point.
    void SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right in world space.
    std::array<Vector2, 4> GetWorldCorners() const;
    // True when the world point falls inside the rectangle.
    bool ContainsWorldPoint(Vector2 worldPoint) const;

    void SetRootSize(Vector2 size) { FrameSchedule::Assign(m_rootSize, size); }

protected:
    Vector2 parentOrigin() const override;

private:
    Rect parentRect() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_rootSize{};
};

}  // namespace engine
