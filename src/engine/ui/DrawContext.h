#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Canvas;

// What a graphic needs to draw itself: the painter, the canvas it sits on, and the alpha of
// the canvas groups above it. Made by the UiRenderer for each canvas.
class DrawContext {
public:
    DrawContext(UiPainter& painter, Canvas& canvas);

    UiPainter& painter() { return m_painter; }
    Canvas& canvas() { return m_canvas; }
    float groupAlpha() const { return m_groupAlpha; }
    void SetGroupAlpha(float alpha) { m_groupAlpha = alpha; }

    // Sets the painter's transform so that the rectangle's box is (0, 0, width, height) with
    // y down from its top-left corner; answers that box. Rotation and scale of the rectangle
    // and its parents are part of the transform.
    PaintBox BeginBox(const RectTransform& rect);
    // The map from the rectangle's y-down box to output pixels.
    PaintAffine BoxToPixels(const RectTransform& rect) const;

    static PaintColor ToPaint(Color color, float alpha = 1.0f) {
        return {color.r, color.g, color.b, color.a * alpha};
    }

private:
    UiPainter& m_painter;
    Canvas& m_canvas;
    Matrix2D m_worldToCanvas;
    Rect m_canvasRect;
    float m_scale;
    float m_groupAlpha = 1.0f;
};

}  // namespace engine::ui
