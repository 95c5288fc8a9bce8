#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

// The render layer draws with the core's Vector2, Color and Matrix2D; it adds the y-down
// rectangles and whole-pixel sizes of screen space and 8-bit pixels.

namespace engine {

// A whole-pixel size (textures, windows, the output).
struct SizeI {
    int width = 0;
    int height = 0;
    friend bool operator==(SizeI a, SizeI b) = default;
};

// A whole-pixel point (a window's place on the desktop).
struct PointI {
    int x = 0;
    int y = 0;
    friend bool operator==(PointI a, PointI b) = default;
};

// An axis-aligned rectangle in drawing units; x, y is the top-left corner, y grows downwards.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
    }
    // The overlap of both rectangles; empty (zero size) when they do not meet.
    RectF Intersect(const RectF& other) const;
    friend bool operator==(const RectF& a, const RectF& b) = default;
};

// One pixel, straight (not premultiplied) 8-bit RGBA.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Rgba8 From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(Rgba8 x, Rgba8 y) = default;
};

// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
std::optional<Color> ColorFromHexString(std::string_view text);
// Component-wise product, as a tint applies to a texture.
Color Modulate(Color a, Color b);

// A rotation that turns clockwise on screen (y down); right angles are exact, so a quarter
// turn stays pixel-exact.
Matrix2D ClockwiseRotation(float degrees);
// True when the map keeps rectangles axis-aligned with no flip.
inline bool IsAxisAligned(const Matrix2D& m) {
    return m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f;
}
// How many output pixels one unit spans (the geometric mean of both axes).
inline float ScaleFactor(const Matrix2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

}  // namespace engine
