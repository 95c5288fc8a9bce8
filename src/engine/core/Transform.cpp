/*
 * Derives matrices, world positions and rectangles on demand from the stored local values, walking
 * up the parents at each call; nothing is cached. A rectangle's size and origin depend on its
 * parent's rectangle, so a change to a parent shows in its children at the next query.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* parentObject = m_owner->parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

Matrix2D Transform::localToParent() const {
    // Applied right to left: scale, then rotation, then the move into the parent's space.
    return Matrix2D::Translate(parentOrigin() + m_localPosition.xy()) *
           Matrix2D::Rotate(m_localRotation) * Matrix2D::Scale({m_localScale.x, m_localScale.y});
}

Matrix2D Transform::localToWorld() const {
    const Transform* up = parent();
    return up ? up->localToWorld() * localToParent() : localToParent();
}

Vector3 Transform::position() const {
    const Vector2 p = localToWorld().Apply({0, 0});
    return {p.x, p.y, m_localPosition.z};
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* up = parent();
    Vector2 inParent = worldPosition.xy();
    if (up) inParent = up->worldToLocal().Apply(inParent);
    // Takes off the anchor origin that localToParent adds, so position() gives the requested point
    // back.
    const Vector2 local = inParent - parentOrigin();
    SetLocalPosition({local.x, local.y, worldPosition.z});
}

// Multiplies scales up the chain and ignores rotation, so it is inexact under a rotated, unevenly
// scaled parent.
Vector2 Transform::lossyScale() const {
    Vector2 scale{m_localScale.x, m_localScale.y};
    for (const Transform* up = parent(); up; up = up->parent()) {
        scale = Vector2::Scale(scale, {up->m_localScale.x, up->m_localScale.y});
    }
    return scale;
}

void RectTransform::SetFill() {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size) {
    SetAnchors(anchor, anchor);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

Rect RectTransform::parentRect() const {
    // Every game object carries a rect transform, so the parent's is one too.
    return static_cast<const RectTransform*>(parent())->rect();
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (parent()) {
        const Rect p = parentRect();
        // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is
        // 400 + 20 = 420.
        size = {p.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                p.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    } else {
        size = m_rootSize != Vector2{} ? m_rootSize : m_sizeDelta;
    }
    // The pivot is the origin: 0.5 on a width of 420 puts the left edge at -210.
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::parentOrigin() const {
    if (!parent()) return {};
    const Rect p = parentRect();
    // The anchor reference point: the pivot's share of the span between the anchors.
    const Vector2 anchorMinPoint{p.x + p.width * m_anchorMin.x, p.y + p.height * m_anchorMin.y};
    const Vector2 anchorMaxPoint{p.x + p.width * m_anchorMax.x, p.y + p.height * m_anchorMax.y};
    return {Lerp(anchorMinPoint.x, anchorMaxPoint.x, m_pivot.x),
            Lerp(anchorMinPoint.y, anchorMaxPoint.y, m_pivot.y)};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix2D toWorld = localToWorld();
    return {toWorld.Apply({r.xMin(), r.yMin()}), toWorld.Apply({r.xMin(), r.yMax()}),
            toWorld.Apply({r.xMax(), r.yMax()}), toWorld.Apply({r.xMax(), r.yMin()})};
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
    const Matrix2D toWorld = localToWorld();
    // A zero scale anywhere up the chain leaves no inverse, and such a rectangle contains no
    // point.
    if (toWorld.Determinant() == 0) return false;
    return rect().Contains(toWorld.Inverse().Apply(worldPoint));
}

}  // namespace engine
