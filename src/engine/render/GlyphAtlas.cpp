#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The first page is small: a screen of a few lines needs a few hundred glyphs at most, and a
// page is four bytes a pixel however little of it is used. Later pages are the full size.
constexpr int FirstPageSize = 512;
constexpr int PageSize = 1024;
constexpr int Padding = 1;  // keeps linear filtering from bleeding between neighbours
constexpr int ClearBandRows = 64;

}  // namespace

GlyphAtlas::GlyphAtlas(Renderer& renderer) : m_renderer(renderer) {}

bool GlyphAtlas::AddPage(int side) {
    SDL_Texture* texture = SDL_CreateTexture(m_renderer.native(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, side, side);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smooth when text is drawn rotated or at a scale it was not rendered for.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Start transparent: SDL does not clear new textures. Off screen the page keeps its pixels
    // for blending; in a window a band of rows at a time clears it, so a new page costs no
    // second page of memory on the way.
    const bool keepPixels = m_renderer.isOffscreen();
    const int bandRows = keepPixels ? side : std::min(side, ClearBandRows);
    std::vector<std::uint32_t> clear(static_cast<size_t>(side) * bandRows, 0);
    for (int y = 0; y < side; y += bandRows) {
        const SDL_Rect band{0, y, side, std::min(bandRows, side - y)};
        SDL_UpdateTexture(texture, &band, clear.data(), side * 4);
    }
    m_pages.push_back(Page{Texture(texture, {side, side}), {}, 0});
    m_pages.back().texture.m_argbInSdl = true;
    if (keepPixels) m_pages.back().texture.m_pixels = std::move(clear);
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int width, int height) {
    const int paddedWidth = width + Padding;
    const int paddedHeight = height + Padding;
    // A shelf of about this height with room left; a much taller shelf would waste space.
    for (size_t p = 0; p < m_pages.size(); ++p) {
        Page& page = m_pages[p];
        const int side = page.texture.width();
        for (Shelf& shelf : page.shelves) {
            if (shelf.height >= paddedHeight && shelf.height <= paddedHeight + paddedHeight / 4 &&
                shelf.cursorX + paddedWidth <= side) {
                const Slot slot{static_cast<int>(p), shelf.cursorX, shelf.y};
                shelf.cursorX += paddedWidth;
                return slot;
            }
        }
        if (page.nextShelfY + paddedHeight <= side && paddedWidth <= side) {
            page.shelves.push_back({page.nextShelfY, paddedHeight, paddedWidth});
            const Slot slot{static_cast<int>(p), 0, page.nextShelfY};
            page.nextShelfY += paddedHeight;
            return slot;
        }
    }
    const int pageSize = m_pages.empty() ? FirstPageSize : PageSize;
    if (!AddPage(std::max({pageSize, paddedWidth, paddedHeight}))) return {};
    Page& page = m_pages.back();
    page.shelves.push_back({0, paddedHeight, paddedWidth});
    page.nextShelfY = paddedHeight;
    return {static_cast<int>(m_pages.size()) - 1, 0, 0};
}

void GlyphAtlas::Upload(const Slot& slot, int width, int height, const void* pixels, int pitch) {
    if (slot.page < 0) return;
    const SDL_Rect target{slot.x, slot.y, width, height};
    Texture& texture = m_pages[slot.page].texture;
    SDL_UpdateTexture(texture.native(), &target, pixels, pitch);
    if (texture.m_pixels.empty()) return;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&texture.m_pixels[static_cast<size_t>(slot.y + row) * texture.width() + slot.x],
                    static_cast<const std::uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch,
                    static_cast<size_t>(width) * 4);
    }
}

}  // namespace engine
