#pragma once

#include <string>

#include "engine/core/FrameSchedule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

// A label: UTF-8 text (CJK included) laid out in its rectangle with the render layer's text
// layout, with `<color=#RRGGBB>` tags when rich text is on. Lines break to the rectangle's width
// unless wrapping is off. The layout is kept between frames and redone only when the text, the
// style, the size or the screen scale change.
class Text final : public Graphic {
public:
    using Alignment = Anchor;
    enum class Wrap { Off, On, Num };

    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { FrameSchedule::Assign(m_text, std::move(text)); }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { FrameSchedule::Assign(m_fontSize, size); }
    Alignment alignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { FrameSchedule::Assign(m_alignment, alignment); }
    Wrap wrap() const { return m_wrap; }
    void SetWrap(Wrap wrap) { FrameSchedule::Assign(m_wrap, wrap); }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { FrameSchedule::Assign(m_lineSpacing, spacing); }
    bool richText() const { return m_richText; }
    void SetRichText(bool value) { FrameSchedule::Assign(m_richText, value); }

    // The text without colour tags.
    std::string plainText() const;
    // The size of the last drawn layout in units (zero before the first frame).
    Vector2 renderedSize() const;

    void Draw(DrawContext& context) override;
    std::string typeName() const override { return "Text"; }

private:
    std::string m_text;
    float m_fontSize = 32.0f;
    Alignment m_alignment = Alignment::UpperLeft;
    Wrap m_wrap = Wrap::On;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    PaintTextLayout m_layout;
};

}  // namespace engine::ui
