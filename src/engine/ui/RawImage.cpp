/*
 * Paints the chosen part of a texture over the object's rectangle, tinted by the graphic's colour,
 * or a plain fill when there is no texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    const auto size = TextureSize(*m_texture);
    // Half the width of a 640-pixel texture gives 320 units.
    transform().SetSizeDelta({size[0] * m_uvRect.width, size[1] * m_uvRect.height});
}

void RawImage::Draw(DrawContext& context) {
    const PaintBox box = context.BeginBox(transform());
    const PaintColor color = DrawContext::ToPaint(drawColor(), context.groupAlpha());
    if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    if (!m_texture) {
        context.painter().FillRect(box, color);
        return;
    }
    // y up in the UV rectangle, y down for the painter.
    const PaintBox uv{m_uvRect.x, 1.0f - m_uvRect.yMax(), m_uvRect.width, m_uvRect.height};
    // The bottom quarter, y 0 and height 0.25, becomes a top edge of 1 - 0.25 = 0.75.
    context.painter().DrawTextureUv(*m_texture, box, uv, color);
}

}  // namespace engine::ui
