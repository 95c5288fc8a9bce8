#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelGeometry.h"

namespace engine {

class Font;
class GlyphAtlas;

// Pictures of one font's glyphs, rendered once per colour on first use and packed into atlas
// textures. Glyphs are stored in their colour rather than tinted white at draw time because
// the software renderer's colour-modulated blit is several times slower than a plain blended
// one, and labels use few colours. Past MaxBakedColours distinct colours (a colour tween)
// glyphs come white and the draw tints them, so the cache stays bounded. Borrows the atlas
// and the font; both must outlive it.
class GlyphCache {
public:
    struct Glyph {
        int page = -1;  // atlas page; -1: nothing to draw (spaces, failed glyphs)
        RectF source;   // in the page texture, pixels
        // The part of `source` with any ink (no fully clear rows or columns around it); empty
        // for a glyph with none. Drawn at its own size, only this part changes pixels.
        RectF ink;
        bool baked = true;  // drawn in its colour; false: white, to be tinted
    };

    static constexpr size_t MaxBakedColours = 16;

    GlyphCache(GlyphAtlas& atlas, Font& font);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The picture of a character in a colour (its alpha is ignored: the draw applies it).
    Glyph Get(char32_t codepoint, Color color);
    // Horizontal advance in pixels, without rendering a picture.
    float Advance(char32_t codepoint);
    size_t size() const { return m_glyphs.size(); }

private:
    Glyph Render(char32_t codepoint, Rgba8 color);

    GlyphAtlas& m_atlas;
    Font& m_font;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;  // key: codepoint and RGB
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_set<std::uint32_t> m_bakedColours;  // RGB
};

}  // namespace engine
