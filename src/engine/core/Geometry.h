/*
 * Small value types for 2D work in floats: points, colours, rectangles and affine maps, plus the
 * names of nine positions in a box. The operations return new values and share no state, apart
 * from the compound assignments on Vector2, which change their left side. Matrices are built by
 * Translate, Scale and Rotate, joined with operator*, and then carry points through Apply; Inverse
 * takes a mapped point back.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float scale) const { return {x * scale, y * scale}; }
    constexpr Vector2 operator/(float scale) const { return {x / scale, y / scale}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).length(); }
    // Not clamped, so t outside 0 to 1 runs past the ends: from 2 to 6 with t = 1.5 gives 8. The
    // free Lerp below behaves alike; pass t through Clamp01 to stay between the ends.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Deliberately usable as an implicit conversion: a Vector2 can be passed where a Vector3 is
    // expected, and z stays 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
    constexpr Vector3 operator-(Vector3 other) const {
        return {x - other.x, y - other.y, z - other.z};
    }
    constexpr Vector3 operator*(float scale) const { return {x * scale, y * scale, z * scale}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// An axis-aligned rectangle: x, y is the lower-left corner in a y-up space.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // A default Color is opaque white, unlike the vectors and Rect, which start at zero.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBBAA.
    static constexpr Color FromHex(std::uint32_t rgba) {
        // 0xFF8000FF gives r = 1, g = 128/255 (about 0.5), b = 0, a = 1. The alpha byte must be
        // written out: 0xFF8000 would read as r = 0, g = 1, b = 128/255, a = 0.
        return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f,
                ((rgba >> 8) & 0xff) / 255.0f, (rgba & 0xff) / 255.0f};
    }
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    // The defaults form the identity. The pair (a, b) is where the x axis lands and (c, d) where
    // the y axis does; the brace lists below depend on this member order.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static Matrix2D Rotate(float degrees) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (this ∘ other): apply other first, then this.
    Matrix2D operator*(const Matrix2D& o) const {
        // Order matters: Translate({5, 0}) * Scale({2, 2}) takes (1, 0) to (7, 0), while the
        // factors swapped take it to (12, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    Matrix2D Inverse() const {
        const float det = Determinant();
        // A map that flattens the plane, such as a scale of 0, has no inverse and yields the
        // identity. Callers that must tell the cases apart can test Determinant() first.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone through the inverted linear part: for a scale of 2 with tx = 10, ia
        // is 0.5 and the new tx is -5, so 12 goes back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// Where something sits inside a box, vertical position first, as in "UpperLeft": a text block in
// its rectangle, a grid's cells in their parent.
enum class Anchor {
    // Values run row by row from the top, so value / 3 is the row and value % 3 the column:
    // MiddleRight is 5, row 1, column 2.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    Num
};

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
