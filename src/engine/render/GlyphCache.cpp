#include "engine/render/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {

constexpr int PageSize = 1024;
constexpr int Padding = 1;  // keeps linear filtering from bleeding between neighbours

}  // namespace

GlyphCache::GlyphCache(Renderer& renderer, Font& font) : m_renderer(renderer), m_font(font) {}

const GlyphCache::Glyph& GlyphCache::Get(char32_t codepoint, Color tint) {
    const Rgba8 color = Rgba8::From(tint);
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
    sdl::SurfacePtr rendered(TTF_RenderGlyph32_Blended(m_font.m_font, codepoint,
                                                       SDL_Color{color.r, color.g, color.b, 255}));
    if (!rendered) return glyph;
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0) return glyph;
    int page = 0, x = 0, y = 0;
    if (!Allocate(argb->w, argb->h, page, x, y)) {
        Log::Warning("GlyphCache: no room for a glyph picture");
        return glyph;
    }
    const SDL_Rect target{x, y, argb->w, argb->h};
    SDL_LockSurface(argb.get());
    SDL_UpdateTexture(m_pages[page].native(), &target, argb->pixels, argb->pitch);
    SDL_UnlockSurface(argb.get());
    glyph.page = page;
    glyph.source = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(argb->w),
                    static_cast<float>(argb->h)};
    return glyph;
}

bool GlyphCache::Allocate(int width, int height, int& page, int& x, int& y) {
    const int side = std::max({PageSize, width + Padding, height + Padding});
    const bool fitsRow = !m_pages.empty() && m_cursorX + width <= m_pages.back().width() &&
                         m_cursorY + height <= m_pages.back().height();
    if (!fitsRow) {
        // Next row on this page, or a fresh page.
        const bool fitsBelow =
            !m_pages.empty() &&
            m_cursorY + m_rowHeight + Padding + height <= m_pages.back().height() &&
            width <= m_pages.back().width();
        if (fitsBelow) {
            m_cursorY += m_rowHeight + Padding;
            m_cursorX = 0;
            m_rowHeight = 0;
        } else {
            SDL_Texture* texture = SDL_CreateTexture(m_renderer.native(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, side, side);
            if (!texture) return false;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Smooth when text is drawn rotated or at a scale it was not rendered for.
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            // Start transparent: SDL does not clear new textures.
            std::vector<std::uint32_t> clear(static_cast<size_t>(side) * side, 0);
            SDL_UpdateTexture(texture, nullptr, clear.data(), side * 4);
            m_pages.push_back(Texture(texture, {side, side}));
            m_cursorX = 0;
            m_cursorY = 0;
            m_rowHeight = 0;
        }
    }
    page = static_cast<int>(m_pages.size()) - 1;
    x = m_cursorX;
    y = m_cursorY;
    m_cursorX += width + Padding;
    m_rowHeight = std::max(m_rowHeight, height);
    return true;
}

}  // namespace engine
