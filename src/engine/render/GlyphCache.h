#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;
class Renderer;

// Pictures of one font's glyphs, rendered once per colour on first use and packed into atlas
// textures. Glyphs are stored in their colour rather than tinted white at draw time because
// the software renderer's colour-modulated blit is several times slower than a plain blended
// one, and labels use few colours. Borrows the renderer and the font; both must outlive it.
class GlyphCache {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (spaces, failed glyphs)
        RectF source;   // in the page texture, pixels
    };

    GlyphCache(Renderer& renderer, Font& font);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The picture of a character in a colour (its alpha is ignored: the draw applies it).
    const Glyph& Get(char32_t codepoint, Color color);
    // Horizontal advance in pixels, without rendering a picture.
    float Advance(char32_t codepoint);
    const Texture& page(int index) const { return m_pages[index]; }
    size_t size() const { return m_glyphs.size(); }

private:
    Glyph Render(char32_t codepoint, Rgba8 color);
    // Finds room for a w x h picture; returns the page and the top-left corner.
    bool Allocate(int width, int height, int& page, int& x, int& y);

    Renderer& m_renderer;
    Font& m_font;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;  // key: codepoint and RGB
    std::unordered_map<char32_t, float> m_advances;
    std::vector<Texture> m_pages;
    // Shelf packing: glyph pictures of one font share a height, so each page is rows.
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_rowHeight = 0;
};

}  // namespace engine
