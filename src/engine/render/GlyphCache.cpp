/*
 * Finds glyphs by character and colour, rendering each with SDL_ttf when it is first asked for. A
 * miss in Get goes to Render, which converts the picture to ARGB8888, takes an atlas slot, uploads
 * the pixels and measures the inked part. The result stays in the map even when it is empty, so a
 * character that could not be drawn is not tried again in that colour. Advances have their own map
 * and need no picture.
 */
#include "engine/render/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SdlSupport.h"

namespace engine {

GlyphCache::GlyphCache(GlyphAtlas& atlas, Font& font) : m_atlas(atlas), m_font(font) {}

GlyphCache::Glyph GlyphCache::Get(char32_t codepoint, Color tint) {
    Rgba8 color = Rgba8::From(tint);
    // Alpha takes no part in the key, so tints that differ only in alpha share one picture.
    color.a = 255;
    const std::uint32_t rgb = (static_cast<std::uint32_t>(color.r) << 16) |
                              (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    const bool white = rgb == 0xFFFFFF;
    // White skips the set and its limit, which is also what ends the recursion below after one
    // level.
    if (!white && !m_bakedColours.contains(rgb)) {
        if (m_bakedColours.size() >= MaxBakedColours) {
            static const Color White = Color::White();
            Glyph plain = Get(codepoint, White);
            // The stored white glyph keeps baked true; only this copy asks the caller to tint.
            plain.baked = false;
            return plain;
        }
        m_bakedColours.insert(rgb);
    }
    // The colour fills the low 24 bits and the codepoint starts above them, so no two pairs share
    // a key.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 24) |
                              (static_cast<std::uint64_t>(color.r) << 16) |
                              (static_cast<std::uint64_t>(color.g) << 8) | color.b;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return found->second;
    return m_glyphs.emplace(key, Render(codepoint, color)).first->second;
}

float GlyphCache::Advance(char32_t codepoint) {
    auto found = m_advances.find(codepoint);
    if (found != m_advances.end()) return found->second;
    const float advance = static_cast<float>(m_font.Advance(codepoint));
    m_advances.emplace(codepoint, advance);
    return advance;
}

GlyphCache::Glyph GlyphCache::Render(char32_t codepoint, Rgba8 color) {
    Glyph glyph;
    if (codepoint <= U' ' || codepoint == 0x3000 || codepoint == 0xFEFF) return glyph;
    sdl::SurfacePtr rendered(TTF_RenderGlyph32_Blended(m_font.Sized(), codepoint,
                                                       SDL_Color{color.r, color.g, color.b, 255}));
    if (!rendered) return glyph;
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0) return glyph;
    const GlyphAtlas::Slot slot = m_atlas.Allocate(argb->w, argb->h);
    if (slot.page < 0) {
        base::Log::Warning("GlyphCache: no room for a glyph picture");
        return glyph;
    }
    SDL_LockSurface(argb.get());
    m_atlas.Upload(slot, argb->w, argb->h, argb->pixels, argb->pitch);
    // The pictures span the whole line height and advance; most of that is clear.
    int left = argb->w, top = argb->h, right = 0, bottom = 0;
    // The bounds start inside out, and right and bottom end one past the last inked pixel: ink in
    // columns 2 to 6 gives left 2, right 7, width 5. Without ink, right stays 0 and the ink
    // rectangle stays empty.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    SDL_UnlockSurface(argb.get());
    glyph.page = slot.page;
    glyph.source = {static_cast<float>(slot.x), static_cast<float>(slot.y),
                    static_cast<float>(argb->w), static_cast<float>(argb->h)};
    if (right > left) {
        glyph.ink = {static_cast<float>(slot.x + left), static_cast<float>(slot.y + top),
                     static_cast<float>(right - left), static_cast<float>(bottom - top)};
    }
    return glyph;
}

}  // namespace engine
