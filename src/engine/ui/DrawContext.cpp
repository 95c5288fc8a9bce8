/*
 * Builds the transform that lets a graphic draw in its own y-down box while the painter works in
 * output pixels.
 */
#include "engine/ui/DrawContext.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// Members are initialized in declaration order: m_canvas must come first because the others read
// the root canvas through it.
DrawContext::DrawContext(UiPainter& painter, Canvas& canvas)
    : m_painter(painter),
      m_canvas(canvas.rootCanvas()),
      m_worldToCanvas(m_canvas.transform().worldToLocal()),
      m_canvasRect(m_canvas.transform().rect()),
      m_scale(m_canvas.scaleFactor()) {}

PaintAffine DrawContext::BoxToPixels(const RectTransform& rect) const {
    const Rect r = rect.rect();
    const Matrix2D toCanvas = m_worldToCanvas * rect.localToWorld();
    auto pixel = [&](float u, float v) {
        // Subtracting v from the top edge turns the y-up rectangle into a y-down box.
        const Vector2 local = toCanvas.Apply({r.xMin() + u, r.yMax() - v});
        return Vector2{(local.x - m_canvasRect.xMin()) * m_scale,
                       (m_canvasRect.yMax() - local.y) * m_scale};
    };
    // An affine map is fixed by three points: the mapped origin and the steps for one unit along
    // each axis.
    const Vector2 origin = pixel(0, 0);
    const Vector2 alongX = pixel(1, 0) - origin;
    const Vector2 alongY = pixel(0, 1) - origin;
    return {alongX.x, alongX.y, alongY.x, alongY.y, origin.x, origin.y};
}

PaintBox DrawContext::BeginBox(const RectTransform& rect) {
    m_painter.SetTransform(BoxToPixels(rect));
    const Rect r = rect.rect();
    return {0, 0, r.width, r.height};
}

}  // namespace engine::ui
