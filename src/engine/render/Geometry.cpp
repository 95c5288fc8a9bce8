/*
 * Stateless arithmetic for rectangles, colours and rotations. Colours are worked on as floats,
 * with 1 for full strength, and turn into bytes only in Rgba8::From.
 */
#include "engine/render/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Clamps first, so values out of range saturate instead of wrapping; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RectF RectF::Intersect(const RectF& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float r = std::min(right(), other.right());
    const float btm = std::min(bottom(), other.bottom());
    // Rectangles that merely touch count as not overlapping, and the result then has zero size,
    // never a negative one.
    if (r <= left || btm <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, r - left, btm - top};
}

Rgba8 Rgba8::From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::optional<Color> ColorFromHexString(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha stays 255 when only six digits are given. The length check above leaves even lengths
    // only, so text[i + 1] is in range.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto high = HexDigit(text[i]);
        const auto low = HexDigit(text[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes[i / 2] = *high * 16 + *low;
    }
    return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

Color Modulate(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Matrix2D ClockwiseRotation(float degrees) {
    const int quarter = static_cast<int>(std::lround(degrees / 90.0f));
    float cs, sn;
    // Quarter turns use exact values, because cos and sin of a rounded pi leave tiny remainders
    // where 0 is due.
    if (std::fabs(degrees - quarter * 90.0f) < 1e-6f) {
        static constexpr float Cos[4] = {1, 0, -1, 0};
        static constexpr float Sin[4] = {0, 1, 0, -1};
        // Brings negative turns into 0 to 3: -90 degrees is quarter -1, which becomes 3, so cs is
        // 0 and sn is -1.
        const int q = ((quarter % 4) + 4) % 4;
        cs = Cos[q];
        sn = Sin[q];
    } else {
        const double radians = degrees * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace engine
