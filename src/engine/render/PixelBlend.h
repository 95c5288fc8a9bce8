#pragma once

#include <cstdint>

#include "engine/render/PixelGeometry.h"

// Direct pixel loops for drawing off screen. SDL's software renderer blends a translucent fill
// through a generic per-pixel path; these do the same arithmetic, byte for byte, much faster.

namespace engine {

// A whole-pixel rectangle; x, y is the top-left corner.
struct RectI {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// 32-bit pixels with 8 bits a channel in any order (the loops treat the four bytes alike),
// `pitch` bytes from one row to the next.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The fill colour premultiplied by its alpha and packed into one pixel value, with the shifts
// of the target's red, green, blue and alpha bytes.
std::uint32_t PremultipliedPixel(Rgba8 color, int redShift, int greenShift, int blueShift,
                                 int alphaShift);

// Blends a fill over `rect` (cut to the rows' bounds) as SDL_BLENDMODE_BLEND does: every byte
// d becomes (255 - alpha) * d / 255 + p, where p is the matching byte of `premultiplied`
// (from PremultipliedPixel) and divisions round down.
void BlendFill(const PixelRows& target, RectI rect, std::uint32_t premultiplied,
               std::uint8_t alpha);

// Sets every pixel of `rect` (cut to the rows' bounds) to `pixel`, as an unblended fill does.
void FillPixels(const PixelRows& target, RectI rect, std::uint32_t pixel);

// Whether SDL holds a texture's pixels in the target's own layout (0xAARRGGBB) or converts
// them from another (RGBA bytes): SDL blends an untinted copy of each with its own rounding.
enum class SourceLayout { Same, Converted };

// Blends source pixels (0xAARRGGBB, `sourcePitch` pixels a row) over target pixels of the same
// form, unscaled, as SDL's modulated blended copy does: the source's colour is multiplied by
// `modulate`'s, its alpha by modulate's alpha, the colour then by that alpha, and each
// destination channel d becomes s + (255 - alpha) * d / 255, every division rounding down.
// `source` is the sourceRect's top-left pixel; it lands at `at`, and only pixels inside
// `clip` (already within the target) change. Untinted (modulate opaque white), it follows SDL's
// plain blended blits instead, which divide by 256 (see the row loops for the exact rounding).
void BlendCopy(const PixelRows& target, RectI clip, int atX, int atY, const std::uint32_t* source,
               int sourcePitch, int width, int height, Rgba8 modulate, SourceLayout layout);

}  // namespace engine
