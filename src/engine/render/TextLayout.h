#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/PixelGeometry.h"
#include "engine/render/RichText.h"

namespace engine {

// Where a text block sits inside its box: vertical position first, as in "UpperLeft".
using TextAnchor = Anchor;

struct TextStyle {
    enum class Wrap { Off, On };

    // The font's pixel size at one pixel per unit.
    float fontSize = 32.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // On: lines break to fit the box width (Latin at spaces, CJK between any characters; a
    // closing 、 or 。 may hang past the edge rather than push the character before it down).
    Wrap wrap = Wrap::On;
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    RichText::Tags richText = RichText::Tags::On;
};

// A text broken into lines and placed inside a box; positions in units relative to the box's
// top-left corner. Cheap to keep: a label lays out once and draws every frame.
struct TextLayout {
    struct Glyph {
        char32_t codepoint;
        Color color;
        float x;  // left edge of the character cell
        float y;  // top of its line
    };
    struct Line {
        size_t first = 0;  // index into glyphs
        size_t count = 0;
        float width = 0.0f;  // without trailing spaces
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    // Width of the widest line and height from the first line's top to the last one's bottom.
    Vector2 size;
    float lineHeight = 0.0f;
    // The font size the glyphs were measured with, and pixels of that font per unit.
    int fontPixelSize = 0;
    float pixelsPerUnit = 1.0f;
};

// Widths and heights of one font in layout units.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codepoint) = 0;
    virtual float LineHeight() = 0;
};

// Breaks and places characters in a box of the given size (a width of 0 or less never wraps).
TextLayout LayoutText(const std::vector<StyledChar>& text, TextMetrics& metrics,
                      const TextStyle& style, Vector2 boxSize);

}  // namespace engine
