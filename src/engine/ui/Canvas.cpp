/*
 * Sizes the root canvas to the screen, converts between screen pixels and world positions, and
 * lists canvases in drawing order. Nested canvases hand sizing and scale to the outermost one, so
 * a tree shares one scale factor. Reading that factor refreshes the root first, which keeps
 * conversions in step with the current screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* up = gameObject().parent(); up; up = up->parent()) {
        // The walk goes on after a match, so the outermost canvas wins over nearer ones.
        if (auto* canvas = up->GetComponent<Canvas>()) root = canvas;
    }
    return *root;
}

float Canvas::scaleFactor() {
    Canvas& root = rootCanvas();
    if (&root != this) return root.scaleFactor();
    Refresh();
    return m_scaleFactor;
}

void Canvas::Refresh() {
    Canvas& root = rootCanvas();
    if (&root != this) {
        root.Refresh();
        return;
    }
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    m_scaleFactor = scaler ? scaler->ScaleFactorFor(s_screenSize) : 1.0f;
    // The scale is a divisor here and in ScreenToWorld, so zero or negative factors fall back to
    // 1.
    if (m_scaleFactor <= 0) m_scaleFactor = 1.0f;
    const Vector2 size = s_screenSize / m_scaleFactor;
    RectTransform& rect = transform();
    if (!gameObject().parent()) {
        rect.SetRootSize(size);
    } else {
        // A canvas placed under a plain object still covers the screen.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With both anchors on one point the size delta is the full size.
        rect.SetSizeDelta(size);
    }
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) {
    Canvas& root = rootCanvas();
    const float scale = root.scaleFactor();
    const Rect r = root.transform().rect();
    // Pixels count from the lower-left corner, while the rectangle may start elsewhere: with scale
    // 1 and xMin -960, pixel 0 becomes local -960.
    const Vector2 local{screen.x / scale + r.xMin(), screen.y / scale + r.yMin()};
    return root.transform().localToWorld().Apply(local);
}

Vector2 Canvas::WorldToScreen(Vector2 world) {
    Canvas& root = rootCanvas();
    const float scale = root.scaleFactor();
    const Rect r = root.transform().rect();
    const Vector2 local = root.transform().worldToLocal().Apply(world);
    return {(local.x - r.xMin()) * scale, (local.y - r.yMin()) * scale};
}

std::vector<Canvas*> Canvas::SortedCanvases(const SceneManager& scenes) {
    std::vector<Canvas*> canvases;
    scenes.VisitComponents(false, [&](Component& component) {
        auto* canvas = dynamic_cast<Canvas*>(&component);
        if (!canvas || !canvas->enabled()) return true;
        // The search starts at the parent so that a canvas does not count itself as its own
        // ancestor.
        const bool nested = canvas->gameObject().parent() &&
                            canvas->gameObject().parent()->GetComponentInParent<Canvas>();
        if (!nested || canvas->m_overrideSorting) canvases.push_back(canvas);
        return true;
    });
    // Stable, so canvases of equal order keep the order in which they were visited.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->m_sortingOrder < b->m_sortingOrder; });
    return canvases;
}

}  // namespace engine::ui
