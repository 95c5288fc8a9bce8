/*
 * Blends and fills 32-bit pixels in memory with integer arithmetic that rounds down. BlendFill and
 * FillPixels cut a rectangle to the target and work row by row. BlendCopy cuts a picture to a
 * clip, hands untinted rows to one of two row loops chosen by the source layout, and blends tinted
 * rows itself, pixel by pixel. With SSE2 the row loops take four pixels a step and a scalar loop
 * finishes the row; both must round alike, or the last pixels of a row would differ from the rest.
 */
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
inline unsigned Div255(unsigned x) {
    // Adding 1 first makes exact multiples come out right: 254 gives 255 >> 8 = 0, 255 gives (256
    // + 1) >> 8 = 1, and the top of the range, 65025, gives (65026 + 254) >> 8 = 255.
    x += 1;
    return (x + (x >> 8)) >> 8;
}

// Scales each byte by inverse / 255 and adds the matching byte of premultiplied. With inverse 127,
// a byte 200 under a premultiplied 50 becomes 25400 / 255 = 99 plus 50, so 149. inverse must be
// 255 minus the alpha the colour was premultiplied by, or a sum could pass 255 and wrap.
void BlendRow(std::uint8_t* row, int count, std::uint32_t premultiplied, unsigned inverse) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i add = _mm_set1_epi32(static_cast<int>(premultiplied));
    const auto scale = [&](__m128i wide) {
        // (inverse * d + 1 + ((inverse * d + 1) >> 8)) >> 8 in 16-bit lanes; never overflows.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(wide, factor), one);
        // The largest sum is 65026 + 254 = 65280, which needs all 16 bits, so the shifts must be
        // logical ones.
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        std::uint8_t* at = row + i * 4;
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i low = scale(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = scale(_mm_unpackhi_epi8(pixels, zero));
        // Each byte sum stays within 255: (255 - a) * d / 255 + c * a / 255 <= 255.
        const __m128i blended = _mm_add_epi8(_mm_packus_epi16(low, high), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), blended);
    }
#endif
    std::uint8_t bytes[4];
    // Copied in memory order, the fill's bytes line up with the pixel's in any channel order.
    std::memcpy(bytes, &premultiplied, 4);
    for (; i < count; ++i) {
        std::uint8_t* at = row + i * 4;
        for (int channel = 0; channel < 4; ++channel) {
            at[channel] = static_cast<std::uint8_t>(Div255(inverse * at[channel]) + bytes[channel]);
        }
    }
}

// SDL's blit for untinted pixels already in the target's layout (glyph pages): each channel
// becomes s * alpha / 256 + d * (255 - alpha) / 256, each part rounded down, with 255 for the
// source's own alpha; a clear source pixel leaves d and an opaque one replaces it.
void BlendRowUntintedSameLayout(const std::uint32_t* from, std::uint32_t* to, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(255);
    // ORed over the source's alpha lane, this makes it 255 * alpha / 256 instead of alpha * alpha
    // / 256.
    const __m128i alphaOpaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const auto blend = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        // With alpha 128, a source 200 over 100 gives 200 * 128 >> 8 = 100 plus 100 * 127 >> 8 =
        // 49, so 149. The alpha lane over 255 gives 127 + 126 = 253.
        const __m128i source = _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s, alphaOpaque), a), 8);
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a)), 8);
        return _mm_add_epi16(source, kept);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i sourceAlpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(sourceAlpha, zero);
        const __m128i full = _mm_cmpeq_epi32(sourceAlpha, opaque);
        __m128i out =
            _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // The formula alone would lose a step at both extremes, as 200 * 255 >> 8 is 199, so the
        // masks put back s where alpha is 255 and d where it is 0.
        out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t s = from[i];
        const std::uint32_t alpha = s >> 24;
        if (alpha == 0) continue;
        if (alpha == 255) {
            to[i] = s;
            continue;
        }
        const std::uint32_t d = to[i];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t sc = shift == 24 ? 255u : (s >> shift) & 255u;
            const std::uint32_t dc = (d >> shift) & 255u;
            // The two parts together reach at most 254, so no channel carries into the next.
            out |= ((sc * alpha >> 8) + (dc * (255 - alpha) >> 8)) << shift;
        }
        to[i] = out;
    }
}

// SDL's blit for untinted pixels converted from another layout: each colour channel becomes
// (d * (256 - alpha) + s * alpha) / 256 and the alpha alpha + d * (255 - alpha) / 256, rounded
// down; a clear source pixel leaves d and an opaque one replaces it.
void BlendRowUntinted(const std::uint32_t* from, std::uint32_t* to, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(255);
    // The alpha lanes of two pixels widened to 16 bits (B, G, R, A in memory order).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto blend = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        // The sum peaks at 255 * 256 = 65280, so 16 bits hold it. With alpha 128, 200 over 100
        // gives (12800 + 25600) >> 8 = 150, one more than the same-layout loop, because the
        // products are added before the one shift.
        const __m128i colour = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c256, a)), _mm_mullo_epi16(s, a)), 8);
        const __m128i alpha =
            _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a)), 8));
        return _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, colour));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i sourceAlpha = _mm_srli_epi32(s, 24);
        // No early exit for clear pixels: a branch that guesses wrong here stalls the loads of
        // the rows that follow, which costs more than blending them.
        const __m128i clear = _mm_cmpeq_epi32(sourceAlpha, zero);
        const __m128i full = _mm_cmpeq_epi32(sourceAlpha, opaque);
        __m128i out =
            _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, out));
        // A clear pixel's colour would survive the formula, as d * 256 >> 8 is d, but a target
        // alpha of 255 would drop to 254 without this mask.
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t s = from[i];
        const std::uint32_t alpha = s >> 24;
        if (alpha == 0) continue;
        if (alpha == 255) {
            to[i] = s;
            continue;
        }
        const std::uint32_t d = to[i];
        std::uint32_t out = (alpha + ((d >> 24) * (255 - alpha) >> 8)) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
            out |= ((dc * (256 - alpha) + sc * alpha) >> 8) << shift;
        }
        to[i] = out;
    }
}

}  // namespace

// Each colour channel rounds down, so 200 at alpha 160 becomes 32000 / 255 = 125, and none exceeds
// the alpha, which keeps the sums in BlendRow within a byte. The shifts must name four separate
// bytes, since the parts are joined with OR.
std::uint32_t PremultipliedPixel(Rgba8 color, int redShift, int greenShift, int blueShift,
                                 int alphaShift) {
    const auto premultiply = [&](std::uint8_t channel) -> std::uint32_t {
        return channel * color.a / 255u;
    };
    return premultiply(color.r) << redShift | premultiply(color.g) << greenShift |
           premultiply(color.b) << blueShift | std::uint32_t{color.a} << alphaShift;
}

void BlendFill(const PixelRows& target, RectI rect, std::uint32_t premultiplied,
               std::uint8_t alpha) {
    // A 20 x 20 rectangle at -2, 1 on rows of 5 x 3 is cut to columns 0 to 4 and rows 1 to 2. One
    // that misses the rows or has no size ends with left >= right or top >= bottom and draws
    // nothing.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, target.width);
    const int bottom = std::min(rect.y + rect.height, target.height);
    if (left >= right || top >= bottom || !target.pixels) return;
    const unsigned inverse = 255u - alpha;
    for (int y = top; y < bottom; ++y) {
        BlendRow(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + left * 4,
                 right - left, premultiplied, inverse);
    }
}

// Overwrites all four bytes without reading them, so `pixel` must already be packed in the
// target's layout.
void FillPixels(const PixelRows& target, RectI rect, std::uint32_t pixel) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, target.width);
    const int bottom = std::min(rect.y + rect.height, target.height);
    if (left >= right || top >= bottom || !target.pixels) return;
    const int count = right - left;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(
                        target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch) +
                    left;
        int i = 0;
#if defined(__SSE2__)
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        for (; i + 4 <= count; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
        }
#endif
        for (; i < count; ++i) row[i] = pixel;
    }
}

void BlendCopy(const PixelRows& target, RectI clip, int atX, int atY, const std::uint32_t* source,
               int sourcePitch, int width, int height, Rgba8 modulate, SourceLayout layout) {
    // The cut uses the clip alone and not the target's width or height, which is why the clip must
    // already lie within the target.
    const int left = std::max(atX, clip.x);
    const int top = std::max(atY, clip.y);
    const int right = std::min(atX + width, clip.x + clip.width);
    const int bottom = std::min(atY + height, clip.y + clip.height);
    if (left >= right || top >= bottom || !target.pixels) return;
    const unsigned modR = modulate.r, modG = modulate.g, modB = modulate.b, modA = modulate.a;
    // White with an alpha below 255 is not plain: the fade needs the general loop.
    const bool plain = modR == 255 && modG == 255 && modB == 255 && modA == 255;
    for (int y = top; y < bottom; ++y) {
        // The source pitch counts pixels, the target's counts bytes. The offsets skip what the
        // clip cut off: a picture at x = -3 with the clip at 0 is read from its column 3.
        const std::uint32_t* from =
            source + static_cast<std::ptrdiff_t>(y - atY) * sourcePitch + (left - atX);
        auto* to = reinterpret_cast<std::uint32_t*>(target.pixels +
                                                    static_cast<std::ptrdiff_t>(y) * target.pitch) +
                   left;
#if defined(__SSE2__)
        // Rows lie far apart in both pictures: ask for the next ones early.
        if (y + 2 < bottom) {
            // Touches the first and last pixel of the row two below; the check above keeps that
            // row inside the copied area.
            _mm_prefetch(reinterpret_cast<const char*>(from + 2 * sourcePitch), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(from + 2 * sourcePitch + (right - left) - 1),
                         _MM_HINT_T0);
            const char* next = reinterpret_cast<const char*>(to) + 2 * target.pitch;
            _mm_prefetch(next, _MM_HINT_T0);
            _mm_prefetch(next + (right - left) * 4 - 1, _MM_HINT_T0);
        }
#endif
        if (plain) {
            if (layout == SourceLayout::Same) {
                BlendRowUntintedSameLayout(from, to, right - left);
            } else {
                BlendRowUntinted(from, to, right - left);
            }
            continue;
        }
        for (int x = left; x < right; ++x, ++from, ++to) {
            const std::uint32_t s = *from;
            // Source alpha 128 under modulate alpha 128 gives 16384 / 255 = 64. Red 200 tinted by
            // 120 is then 94, times 64 / 255 is 23, and over a red of 100 the result is 23 + 100 *
            // 191 / 255 = 23 + 74 = 97.
            const unsigned alpha = Div255((s >> 24) * modA);
            // Glyph pictures are mostly empty: nothing to blend there.
            if (alpha == 0) continue;
            unsigned r = Div255(((s >> 16) & 255u) * modR);
            unsigned g = Div255(((s >> 8) & 255u) * modG);
            unsigned b = Div255((s & 255u) * modB);
            // At alpha 255 the products would give back the same values, so they are skipped.
            if (alpha < 255) {
                r = Div255(r * alpha);
                g = Div255(g * alpha);
                b = Div255(b * alpha);
            }
            const std::uint32_t d = *to;
            const unsigned inverse = 255u - alpha;
            // No colour exceeds alpha by now, so each sum stays within alpha + inverse = 255 and
            // the packed bytes cannot overlap.
            const unsigned outA = alpha + Div255((d >> 24) * inverse);
            const unsigned outR = r + Div255(((d >> 16) & 255u) * inverse);
            const unsigned outG = g + Div255(((d >> 8) & 255u) * inverse);
            const unsigned outB = b + Div255((d & 255u) * inverse);
            *to = outA << 24 | outR << 16 | outG << 8 | outB;
        }
    }
}

}  // namespace engine
