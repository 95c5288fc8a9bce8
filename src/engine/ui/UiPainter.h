#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/core/Geometry.h"

// The ui's one door into the render layer: ui files draw through this header and only
// UiPainter.cpp (with OffscreenTarget.cpp, and UiRenderer.cpp for the Bitmap it hands back)
// includes render headers, so changes to the renderer's
// interface stay in one place.

namespace engine {

class Bitmap;
class Renderer;
class Texture;
class TextRenderer;

namespace ui {

struct PaintColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// A box in the current drawing units, y down (x, y is the top-left corner).
struct PaintBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// (x, y) -> (a x + c y + tx, b x + d y + ty), from a y-down box space to output pixels.
struct PaintAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct PaintBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    // Drawing units one texture pixel of the border spans.
    float scale = 1;
};

using PaintAlignment = engine::Anchor;

struct PaintTextStyle {
    float fontSize = 32;
    PaintColor color;
    PaintAlignment alignment = PaintAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
};

// A laid-out text the painter can draw again without breaking lines anew.
class PaintTextLayout {
public:
    PaintTextLayout();
    ~PaintTextLayout();
    PaintTextLayout(const PaintTextLayout&) = delete;
    PaintTextLayout& operator=(const PaintTextLayout&) = delete;

    // Width and height of the laid-out block in units.
    std::array<float, 2> size() const;

private:
    friend class UiPainter;
    struct Data;
    std::unique_ptr<Data> m_data;
};

// The text with its colour tags removed.
std::string StripColorTags(std::string_view text);

// Width and height of a texture in pixels.
std::array<int, 2> TextureSize(const Texture& texture);

// Clears the frame (and the renderer's stacks) and, in a window, shows it.
void BeginPaintFrame(Renderer& renderer, PaintColor clear = {0, 0, 0, 1});
void EndPaintFrame(Renderer& renderer);

// Runs `paint` into an off-screen picture of width × height pixels cleared to `clear`, and
// reads the picture back (RGBA rows, top to bottom). What the renderer was drawing before is
// left as it was. Fails when the renderer cannot draw into textures or read them back.
base::Result<Bitmap> PaintToBitmap(Renderer& renderer, int width, int height, PaintColor clear,
                                   const std::function<void()>& paint);

// The ui's calls into the renderer. Borrows the renderer and the text renderer (which may be
// null: texts are then skipped); both must outlive it.
class UiPainter {
public:
    UiPainter(Renderer& renderer, TextRenderer* textRenderer);

    std::array<int, 2> outputSize() const;
    bool hasText() const { return m_text != nullptr; }

    // Every draw call below is made in the box space of the transform last set (y down).
    void SetTransform(const PaintAffine& transform);
    // Leaves the renderer's transform as it was before the first SetTransform.
    void ResetTransform();
    void PushClip(const PaintBox& box);
    void PopClip();

    void FillRect(const PaintBox& box, PaintColor color);
    void FillRoundedRect(const PaintBox& box, float radius, PaintColor color);
    // sourcePixels: part of the texture, y down from its top; the whole texture when unset.
    void DrawTexture(const Texture& texture, const PaintBox& box,
                     std::optional<PaintBox> sourcePixels, PaintColor tint);
    // uv: 0..1 coordinates, y down.
    void DrawTextureUv(const Texture& texture, const PaintBox& box, const PaintBox& uv,
                       PaintColor tint);
    void DrawNineSlice(const Texture& texture, const PaintBox& box,
                       std::optional<PaintBox> sourcePixels, const PaintBorder& border,
                       PaintColor tint);

    // Lays the text out for the current transform's scale into `layout` (reused when the
    // inputs did not change). Does nothing without a text renderer.
    void LayoutText(std::string_view text, const PaintTextStyle& style, float boxWidth,
                    float boxHeight, PaintTextLayout& layout);
    // Draws a layout with its box's top-left at (x, y); alpha multiplies every glyph.
    void DrawText(const PaintTextLayout& layout, float x, float y, float alpha);
    // The size the text needs at the given width (0: unbounded); zero without text renderer.
    std::array<float, 2> MeasureText(std::string_view text, const PaintTextStyle& style,
                                     float maxWidth);

private:
    Renderer& m_renderer;
    TextRenderer* m_text;
    bool m_pushed = false;
    float m_scale = 1;
};

}  // namespace ui
}  // namespace engine
