#include "novel/ui/PictureGraphic.h"

#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace novel::ui {

void PictureGraphic::Draw(engine::ui::DrawContext& context) {
    if (!m_picture) return;
    const engine::ui::PaintBox box = context.BeginBox(transform());
    const engine::Color tint = drawColor();
    if (tint.a <= 0 || box.width <= 0 || box.height <= 0) return;
    if (m_picture->texture && !m_picture->isPlaceholder()) {
        context.painter().DrawTexture(*m_picture->texture, box, std::nullopt,
                                      engine::ui::DrawContext::ToPaint(tint, context.groupAlpha()));
        return;
    }
    const engine::Color& average = m_picture->average;
    const engine::Color color{average.r * tint.r, average.g * tint.g, average.b * tint.b,
                              average.a * tint.a};
    const auto paint = engine::ui::DrawContext::ToPaint(color, context.groupAlpha());
    if (m_cardRadius > 0) {
        context.painter().FillRoundedRect(box, m_cardRadius, paint);
    } else {
        context.painter().FillRect(box, paint);
    }
}

}  // namespace novel::ui
