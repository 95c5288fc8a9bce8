/*
 * Paints a sprite, or a plain block when there is no texture, into the box the draw context gives
 * for the object's rectangle. Draw tries the block first, then nine slices, then fits the aspect
 * and draws the sprite whole or partly filled. DrawFilled cuts box and source by the same
 * fraction, and passes radial fills on to DrawRadial, which draws strips. Both dereference the
 * texture without a test, so they rely on Draw having returned early when none is set. Box
 * coordinates run down in y.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {
namespace {

constexpr float Pi = 3.14159265358979f;
// The radial fill is drawn as columns of runs sampled on this grid.
constexpr int RadialColumns = 32;
constexpr int RadialRows = 32;

// Fits a box of the given aspect (width / height) inside the box, centred.
PaintBox FitAspect(const PaintBox& box, float aspect) {
    // Sizes of zero or less would break the divisions below, so the box is returned as it came.
    if (aspect <= 0 || box.width <= 0 || box.height <= 0) return box;
    // A box too wide keeps its height: 160x40 with aspect 1 becomes 40x40, moved right by 60.
    // Otherwise the width is kept and the height shrinks.
    if (box.width / box.height > aspect) {
        const float width = box.height * aspect;
        return {box.x + (box.width - width) / 2, box.y, width, box.height};
    }
    const float height = box.width / aspect;
    return {box.x, box.y + (box.height - height) / 2, box.width, height};
}

}  // namespace

void Image::SetNativeSize() {
    const Vector2 pixels = m_sprite.pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // Zero or less counts as one pixel per unit, which keeps the division below valid.
    const float perUnit = m_sprite.pixelsPerUnit > 0 ? m_sprite.pixelsPerUnit : 1.0f;
    RectTransform& rect = transform();
    // Native size means the rectangle itself, so collapse the anchors to a point.
    const Vector2 middle = Vector2::Lerp(rect.anchorMin(), rect.anchorMax(), 0.5f);
    if (rect.anchorMin() != rect.anchorMax()) rect.SetAnchors(middle, middle);
    // A sprite of 10x20 pixels at 0.5 pixels per unit becomes 20x40 units.
    rect.SetSizeDelta(pixels / perUnit);
}

void Image::Draw(DrawContext& context) {
    PaintBox box = context.BeginBox(transform());
    const PaintColor color = DrawContext::ToPaint(drawColor(), context.groupAlpha());
    if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    UiPainter& painter = context.painter();
    // Without a texture the type, fill and aspect settings have no effect; only the corner radius
    // matters.
    if (!m_sprite.texture) {
        if (m_cornerRadius > 0) {
            painter.FillRoundedRect(box, m_cornerRadius, color);
        } else {
            painter.FillRect(box, color);
        }
        return;
    }
    const Vector2 pixels = m_sprite.pixelSize();
    const PaintBox source = m_sprite.rect ? PaintBox{m_sprite.rect->x, m_sprite.rect->y,
                                                     m_sprite.rect->width, m_sprite.rect->height}
                                          : PaintBox{0, 0, pixels.x, pixels.y};
    // A sliced sprite with a border ignores the aspect setting. One with an empty border falls
    // through and is drawn like a simple one.
    if (m_type == Type::Sliced && !m_sprite.border.empty()) {
        const float perUnit = m_sprite.pixelsPerUnit > 0 ? m_sprite.pixelsPerUnit : 1.0f;
        const SpriteBorder& b = m_sprite.border;
        painter.DrawNineSlice(*m_sprite.texture, box, source,
                              {b.left, b.top, b.right, b.bottom, 1.0f / perUnit}, color);
        return;
    }
    // Fitted before the fill, so that a fill amount is a share of the fitted box and not of the
    // whole rectangle.
    if (m_preserveAspect && pixels.y > 0) box = FitAspect(box, pixels.x / pixels.y);
    if (m_type == Type::Filled) {
        DrawFilled(context, box, source, color);
        return;
    }
    painter.DrawTexture(*m_sprite.texture, box, source, color);
}

void Image::DrawFilled(DrawContext& context, const PaintBox& box, const PaintBox& source,
                       PaintColor color) {
    const float f = m_fillAmount;
    if (f <= 0) return;
    PaintBox part = box, from = source;
    switch (m_fillMethod) {
        case FillMethod::Horizontal:
            // Cutting both by the same fraction crops the picture instead of squeezing it: at 0.4,
            // a box 100 wide and a source of 20 pixels become 40 units and 8 pixels.
            part.width = box.width * f;
            from.width = source.width * f;
            // Origins other than Right fill from the left, Bottom and Top included.
            if (m_fillOrigin == FillOrigin::Right) {
                part.x = box.x + box.width - part.width;
                from.x = source.x + source.width - from.width;
            }
            break;
        case FillMethod::Vertical:
            part.height = box.height * f;
            from.height = source.height * f;
            // Origins other than Top fill from the bottom, so the default Left does too.
            if (m_fillOrigin != FillOrigin::Top) {  // y is down: the bottom part
                part.y = box.y + box.height - part.height;
                from.y = source.y + source.height - from.height;
            }
            break;
        case FillMethod::Radial360:
        case FillMethod::Num:
            DrawRadial(context, box, source, color);
            return;
    }
    context.painter().DrawTexture(*m_sprite.texture, part, from, color);
}

void Image::DrawRadial(DrawContext& context, const PaintBox& box, const PaintBox& source,
                       PaintColor color) {
    // A full fill needs no angles, so one draw replaces the strips.
    if (m_fillAmount >= 1.0f) {
        context.painter().DrawTexture(*m_sprite.texture, box, source, color);
        return;
    }
    // The angle where the sweep starts, clockwise on screen from straight up.
    float start = 0;
    switch (m_fillOrigin) {
        case FillOrigin::Top:
            start = 0;
            break;
        case FillOrigin::Right:
            start = 90;
            break;
        case FillOrigin::Bottom:
            start = 180;
            break;
        case FillOrigin::Left:
            start = 270;
            break;
        case FillOrigin::Num:
            break;
    }
    const float sweep = 360.0f * m_fillAmount;
    auto filled = [&](float u, float v) {
        // u, v in 0..1 of the box, v down; screen-clockwise angle from up.
        float angle = std::atan2(u - 0.5f, 0.5f - v) * 180.0f / Pi;
        // Measures from the start in the direction of the sweep, so one comparison serves both
        // directions.
        angle = m_fillClockwise ? angle - start : start - angle;
        // The difference can be as low as -450 and fmod keeps the sign, so 720 is added first.
        // With a start at the top, the upper left at -45 becomes 675 and then 315, near the end of
        // a clockwise turn.
        angle = std::fmod(angle + 720.0f, 360.0f);
        return angle <= sweep;
    };
    // FIXME: a staircase of runs stands in for exact wedge edges until the renderer draws
    // triangles.
    const float columnWidth = 1.0f / RadialColumns, rowHeight = 1.0f / RadialRows;
    for (int column = 0; column < RadialColumns; ++column) {
        // Samples lie in the middle of the grid cells, so none falls on the box's centre, where
        // the angle has no meaning.
        const float u = (column + 0.5f) * columnWidth;
        int runStart = -1;
        // Goes one row past the end, where nothing counts as filled, so that a run reaching the
        // bottom is still closed and drawn.
        for (int row = 0; row <= RadialRows; ++row) {
            const bool in = row < RadialRows && filled(u, (row + 0.5f) * rowHeight);
            if (in && runStart < 0) runStart = row;
            // The run covers runStart up to the row before this one: rows 4 to 9 are drawn at row
            // 10 as one strip, 6/32 of the height. A column can hold more than one run, so
            // runStart is reset afterwards.
            if (!in && runStart >= 0) {
                const float u0 = column * columnWidth, v0 = runStart * rowHeight;
                const float height = (row - runStart) * rowHeight;
                context.painter().DrawTexture(
                    *m_sprite.texture,
                    {box.x + u0 * box.width, box.y + v0 * box.height, columnWidth * box.width,
                     height * box.height},
                    PaintBox{source.x + u0 * source.width, source.y + v0 * source.height,
                             columnWidth * source.width, height * source.height},
                    color);
                runStart = -1;
            }
        }
    }
}

}  // namespace engine::ui
