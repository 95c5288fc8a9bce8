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
    x += 1;
    return (x + (x >> 8)) >> 8;
}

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
    std::memcpy(bytes, &premultiplied, 4);
    for (; i < count; ++i) {
        std::uint8_t* at = row + i * 4;
        for (int channel = 0; channel < 4; ++channel) {
            at[channel] = static_cast<std::uint8_t>(Div255(inverse * at[channel]) + bytes[channel]);
        }
    }
}

}  // namespace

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

}  // namespace engine
