// Small value types of the engine: vectors, colours, quaternions, rectangles and 4x4 matrices.
// Plain structs with arithmetic; matrix and rotation work is done with GLM in Math.cpp.
#pragma once

#include <cmath>
#include <cstdint>

namespace kelp {

// Arithmetic works per component and nothing is clamped or checked, so dividing by zero follows
// the floating-point rules.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison per component; use Approximately on the components where rounding matters.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared with each other or with a squared
    // limit.
    float sqrMagnitude() const { return x * x + y * y; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Serves as point, direction, scale and Euler angles; which one is meant depends on the function
// it is passed to.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing. LookRotation relies on this to detect degenerate input.
    Vector3 normalized() const { float m = magnitude(); return m > 1e-12f ? *this / m : Vector3{}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y is z, y cross x is -z. The result is zero for parallel inputs, and
    // its length is 1 only for perpendicular unit vectors.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unlike Matrix4x4::MultiplyPoint, the matrix product with this type keeps w and does no divide.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// Linear RGBA colour with components in 0..1.
struct Color {
    // Alpha starts at 1, so a default colour is opaque black, not clear().
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // The operators treat alpha like the other channels and do not clamp. Adding two opaque
    // colours gives alpha 2, which Color32::from later cuts to 255.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
};

// 8-bit RGBA colour, the form of pixels and vertices.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // Clamps each channel to 0..1 and rounds to the nearest of 256 steps, so values outside that
    // range are lost.
    static Color32 from(Color c);
    // Dividing by 255 maps 255 to exactly 1; converting back with from() restores the same bytes.
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// A rotation, with the vector part first and w last. The operations expect unit length, which the
// default value (no rotation) has.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {}; }
    // Rotation from Euler angles in degrees (applied z, then x, then y).
    static Quaternion Euler(Vector3 degrees);
    // The shortest rotation that turns direction `from` onto direction `to` (identity for a zero
    // direction).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation whose z axis points along `forward` and whose y axis is as close to `up` as
    // it can be (identity for a zero forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    // Angles in degrees, with negative ones moved up by 360, so -90 reads as 270. They may differ
    // from those given to Euler() yet describe the same rotation.
    Vector3 eulerAngles() const;
    // Applies `o` first, then this rotation: (a * b) * v equals a * (b * v).
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
};

// A corner plus a size; xMax and yMax are derived, so changing x moves the rectangle instead of
// resizing it.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border of two
    // adjoining rectangles belongs to one of them. A zero or negative width or height contains
    // nothing.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
    // Corners must come in order, since they are not swapped: MinMax(2, 3, 10, 8) has size 8 by 5,
    // while x1 below x0 gives a negative width.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

// Column-major 4x4 matrix (m[column][row]).
struct Matrix4x4 {
    // Starts as the identity. The translation is in m[3][0..2], the last column; Math.cpp copies
    // this array to and from GLM byte for byte, so the layout must not change.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The field of view is the vertical one; aspect is width divided by height.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;       // with perspective divide
    // Ignores the bottom row, so it matches MultiplyPoint for matrices built by TRS but not for a
    // perspective projection.
    Vector3 MultiplyPoint3x4(Vector3 p) const;    // affine part only
    // Leaves out the translation, as suits directions and offsets. Scale still applies, so a unit
    // vector may not stay one.
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; the lower bound is tested first.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is 1e-5 for values up to 1 and grows with the larger magnitude beyond that: near
// 1000 it is 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.f, std::fmax(std::fabs(a), std::fabs(b))); }

} // namespace kelp
