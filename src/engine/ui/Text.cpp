/*
 * Lays out and paints a label, handing m_text and its style to UiPainter. Draw takes the box first
 * because the layout breaks lines to it, then fills m_layout, which renderedSize later reads.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

Text::Text() { SetRaycastTarget(false); }

std::string Text::plainText() const {
    if (!m_richText || m_text.find('<') == std::string::npos) return m_text;
    return StripColorTags(m_text);
}

Vector2 Text::renderedSize() const {
    const auto size = m_layout.size();
    return {size[0], size[1]};
}

void Text::Draw(DrawContext& context) {
    if (m_text.empty()) return;
    const PaintBox box = context.BeginBox(transform());
    const Color color = drawColor();
    // Returning here or on empty text leaves m_layout alone, so renderedSize keeps reporting the
    // last layout made.
    if (color.a <= 0 || context.groupAlpha() <= 0) return;
    PaintTextStyle style;
    style.fontSize = m_fontSize;
    style.color = DrawContext::ToPaint(color);
    style.alignment = m_alignment;
    style.wrap = m_wrap == Wrap::On;
    style.lineSpacing = m_lineSpacing;
    style.richText = m_richText;
    UiPainter& painter = context.painter();
    painter.LayoutText(m_text, style, box.width, box.height, m_layout);
    painter.DrawText(m_layout, 0, 0, context.groupAlpha());
}

}  // namespace engine::ui
