/*
 * Turns the ui's plain paint structs into the renderer's own types and forwards the drawing calls.
 * UiPainter keeps at most one transform of its own on the renderer's stack and remembers the
 * resulting scale, which LayoutText uses, so SetTransform has to come before LayoutText. Laid-out
 * text is cached in the caller's PaintTextLayout: LayoutText refills it when an input differs, and
 * DrawText draws it, through a faded copy when alpha is below one. The free functions open and
 * close a frame or paint into an off-screen bitmap.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

Color ToColor(PaintColor color) { return {color.r, color.g, color.b, color.a}; }

RectF ToRect(const PaintBox& box) { return {box.x, box.y, box.width, box.height}; }

TextStyle ToStyle(const PaintTextStyle& style) {
    TextStyle converted;
    converted.fontSize = style.fontSize;
    converted.color = ToColor(style.color);
    converted.alignment = style.alignment;
    converted.wrap = style.wrap ? TextStyle::Wrap::On : TextStyle::Wrap::Off;
    converted.lineSpacing = style.lineSpacing;
    converted.richText = style.richText ? RichText::Tags::On : RichText::Tags::Off;
    return converted;
}

// Covers every field of PaintTextStyle. A field added there must be compared here too, or
// LayoutText would keep a stale layout after it changes. The floats are compared exactly.
bool SameStyle(const PaintTextStyle& a, const PaintTextStyle& b) {
    return a.fontSize == b.fontSize && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.richText == b.richText;
}

}  // namespace

struct PaintTextLayout::Data {
    std::string text;
    PaintTextStyle style;
    // Negative start values match no real box or scale, so the first LayoutText call lays out even
    // an empty text.
    float width = -1, height = -1, scale = -1;
    TextLayout layout;
    // The layout with every glyph's alpha multiplied, kept for fading labels.
    TextLayout faded;
    // The alpha that faded was built with; -1 means there is no usable copy, since DrawText only
    // compares alphas between 0 and 1.
    float fadedAlpha = -1;
};

PaintTextLayout::PaintTextLayout() : m_data(std::make_unique<Data>()) {}
// Defined here because unique_ptr needs the complete Data type to delete it.
PaintTextLayout::~PaintTextLayout() = default;

std::array<float, 2> PaintTextLayout::size() const {
    return {m_data->layout.size.x, m_data->layout.size.y};
}

std::string StripColorTags(std::string_view text) {
    return EncodeUtf8(RichText::PlainText(text, RichText::Tags::On));
}

std::array<int, 2> TextureSize(const Texture& texture) {
    return {texture.width(), texture.height()};
}

void BeginPaintFrame(Renderer& renderer, PaintColor clear) { renderer.BeginFrame(ToColor(clear)); }
void EndPaintFrame(Renderer& renderer) { renderer.EndFrame(); }

base::Result<Bitmap> PaintToBitmap(Renderer& renderer, int width, int height, PaintColor clear,
                                   const std::function<void()>& paint) {
    auto target = RenderTexture::Create(renderer, {width, height});
    if (!target) return target.error();
    renderer.PushTarget(*target, ToColor(clear));
    paint();
    // The pixels are read while the target is still pushed. A failed read is returned only after
    // PopTarget, so the pushed target is removed either way.
    base::Result<Bitmap> pixels = renderer.ReadPixels();
    renderer.PopTarget();
    return pixels;
}

UiPainter::UiPainter(Renderer& renderer, TextRenderer* textRenderer)
    : m_renderer(renderer), m_text(textRenderer) {}

std::array<int, 2> UiPainter::outputSize() const {
    const SizeI size = m_renderer.outputSize();
    return {size.width, size.height};
}

// Replaces the painter's previous transform instead of stacking on it. The scale is taken from the
// renderer after the push, so later text is laid out for the new transform.
void UiPainter::SetTransform(const PaintAffine& transform) {
    if (m_pushed) m_renderer.PopTransform();
    m_renderer.PushTransform(
        {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty});
    m_pushed = true;
    m_scale = ScaleFactor(m_renderer.transform());
}

// Can be called with nothing pushed or twice in a row; m_pushed keeps it from popping a transform
// the painter did not push.
void UiPainter::ResetTransform() {
    if (m_pushed) m_renderer.PopTransform();
    m_pushed = false;
    m_scale = ScaleFactor(m_renderer.transform());
}

void UiPainter::PushClip(const PaintBox& box) { m_renderer.PushClip(ToRect(box)); }
void UiPainter::PopClip() { m_renderer.PopClip(); }

void UiPainter::FillRect(const PaintBox& box, PaintColor color) {
    m_renderer.FillRect(ToRect(box), ToColor(color));
}

void UiPainter::FillRoundedRect(const PaintBox& box, float radius, PaintColor color) {
    m_renderer.FillRoundedRect(ToRect(box), radius, ToColor(color));
}

void UiPainter::DrawTexture(const Texture& texture, const PaintBox& box,
                            std::optional<PaintBox> sourcePixels, PaintColor tint) {
    SpriteStyle style;
    if (sourcePixels) style.sourceRect = ToRect(*sourcePixels);
    style.tint = ToColor(tint);
    m_renderer.DrawTexture(texture, ToRect(box), style);
}

void UiPainter::DrawTextureUv(const Texture& texture, const PaintBox& box, const PaintBox& uv,
                              PaintColor tint) {
    SpriteStyle style;
    style.uvRect = ToRect(uv);
    style.tint = ToColor(tint);
    m_renderer.DrawTexture(texture, ToRect(box), style);
}

void UiPainter::DrawNineSlice(const Texture& texture, const PaintBox& box,
                              std::optional<PaintBox> sourcePixels, const PaintBorder& border,
                              PaintColor tint) {
    SpriteStyle style;
    if (sourcePixels) style.sourceRect = ToRect(*sourcePixels);
    style.tint = ToColor(tint);
    m_renderer.DrawNineSlice(texture, ToRect(box),
                             {border.left, border.top, border.right, border.bottom, border.scale},
                             style);
}

void UiPainter::LayoutText(std::string_view text, const PaintTextStyle& style, float boxWidth,
                           float boxHeight, PaintTextLayout& layout) {
    if (!m_text) return;
    PaintTextLayout::Data& data = *layout.m_data;
    const float scale = m_scale;
    // A scale drift under 0.001 keeps the layout: going from 1.0 to 1.0005 reuses it, from 1.0 to
    // 1.01 lays out again. Colour is part of the style, so changing it redoes the layout, while
    // the alpha given to DrawText does not.
    if (data.text == text && SameStyle(data.style, style) && data.width == boxWidth &&
        data.height == boxHeight && std::fabs(data.scale - scale) < 1e-3f) {
        return;
    }
    data.text = std::string(text);
    data.style = style;
    data.width = boxWidth;
    data.height = boxHeight;
    data.scale = scale;
    data.layout = m_text->Layout(text, ToStyle(style), {boxWidth, boxHeight}, scale);
    // The faded copy was made from the old glyphs, so it is dropped with them.
    data.fadedAlpha = -1;
}

void UiPainter::DrawText(const PaintTextLayout& layout, float x, float y, float alpha) {
    if (!m_text) return;
    PaintTextLayout::Data& data = *layout.m_data;
    if (alpha >= 1.0f) {
        m_text->Draw(data.layout, {x, y});
        return;
    }
    if (alpha <= 0.0f) return;
    // Fading starts from the untouched layout each time, so alphas do not compound: a glyph at 0.8
    // drawn at 0.5 gets 0.4, then at 0.25 gets 0.2. An unchanged alpha reuses the copy.
    if (data.fadedAlpha != alpha) {
        data.faded = data.layout;
        for (TextLayout::Glyph& glyph : data.faded.glyphs) {
            glyph.color.a *= alpha;
        }
        data.fadedAlpha = alpha;
    }
    m_text->Draw(data.faded, {x, y});
}

std::array<float, 2> UiPainter::MeasureText(std::string_view text, const PaintTextStyle& style,
                                            float maxWidth) {
    if (!m_text) return {0, 0};
    const Vector2 size = m_text->Measure(text, ToStyle(style), maxWidth);
    return {size.x, size.y};
}

}  // namespace engine::ui
