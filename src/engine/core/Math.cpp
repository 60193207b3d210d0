/*
 * Rotation and matrix work is handed to GLM: values are converted, computed on and converted back
 * by the helpers in the unnamed namespace, which hold the knowledge of both layouts. Rotations are
 * expected to be unit quaternions, and products apply the right-hand factor first. Angles come in
 * and go out in degrees, while GLM works in radians.
 */
#include "engine/core/Math.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace kelp {
namespace {
// GLM's constructor takes w first; Quaternion stores it last.
glm::quat toGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// A plain copy is enough because both sides are column-major arrays of 16 floats.
glm::mat4 toGlm(const Matrix4x4& m) { glm::mat4 r; std::memcpy(glm::value_ptr(r), m.m, sizeof m.m); return r; }
Matrix4x4 fromGlm(const glm::mat4& g) { Matrix4x4 r; std::memcpy(r.m, glm::value_ptr(g), sizeof r.m); return r; }
// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
uint8_t to8(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); }
} // namespace

Color32 Color32::from(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

Quaternion Quaternion::Euler(Vector3 d) {
    // z first, then x, then y: q = qy * qx * qz
    glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return fromGlm(qy * qx * qz);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    if (from.magnitude() < 1e-9f || to.magnitude() < 1e-9f) return identity();
    const Vector3 f = from.normalized(), t = to.normalized();
    const float d = Vector3::Dot(f, t);
    if (d < -0.999999f) { // opposite: half a turn about any axis across `from`
        Vector3 axis = Vector3::Cross({1, 0, 0}, f);
        // When `from` lies along x the first cross product vanishes, so y is crossed instead: for
        // (1, 0, 0) the axis becomes (0, 0, -1).
        if (axis.magnitude() < 1e-6f) axis = Vector3::Cross({0, 1, 0}, f);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    const Vector3 c = Vector3::Cross(f, t);
    // Normalizing (1 + d, c) gives the half-angle quaternion without trigonometry. From x to y, d
    // = 0 and c = (0, 0, 1), so w and z both become 0.7071: 90 degrees about z.
    return fromGlm(glm::normalize(glm::quat(1 + d, c.x, c.y, c.z)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.normalized();
    // normalized() yields length 1 or exactly zero, so 0.5 merely tells the two apart.
    if (z.magnitude() < 0.5f) return identity();
    Vector3 x = Vector3::Cross(up, z).normalized();
    // `up` is zero or parallel to forward, so another helper axis is needed: y, or x when forward
    // itself is nearly vertical.
    if (x.magnitude() < 0.5f) x = Vector3::Cross(std::fabs(z.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, z).normalized();
    const Vector3 y = Vector3::Cross(z, x);
    glm::mat3 m(glm::vec3(x.x, x.y, x.z), glm::vec3(y.x, y.y, y.z), glm::vec3(z.x, z.y, z.z));
    return fromGlm(glm::quat_cast(m));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() for the y-x-z order.
    glm::mat3 m = glm::mat3_cast(toGlm(*this));
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sx = Clamp(sx, -1.f, 1.f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(m[2][0], m[2][2]);
        az = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is known. All of it goes to y and z is set to 0.
        ay = std::atan2(-m[0][2], m[0][0]);
        az = 0;
    }
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.f); return deg < 0 ? deg + 360.f : deg; };
    return {wrap(glm::degrees(ax)), wrap(glm::degrees(ay)), wrap(glm::degrees(az))};
}

Quaternion Quaternion::operator*(const Quaternion& o) const { return fromGlm(toGlm(*this) * toGlm(o)); }

Vector3 Quaternion::operator*(Vector3 v) const {
    glm::vec3 r = toGlm(*this) * glm::vec3(v.x, v.y, v.z);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // Scale acts first, then rotation, then translation: (1, 0, 0) scaled by 2, turned 90 degrees
    // about z and moved by (5, 0, 0) ends at (5, 2, 0).
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(t.x, t.y, t.z)) * glm::mat4_cast(toGlm(r)) *
                  glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
    return fromGlm(m);
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    return fromGlm(glm::ortho(l, r, b, t, n, f));
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    return fromGlm(glm::perspective(glm::radians(fov), aspect, n, f));
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return fromGlm(toGlm(*this) * toGlm(o)); }
// Needs a non-zero determinant; a TRS with a zero scale component has no inverse.
Matrix4x4 Matrix4x4::inverse() const { return fromGlm(glm::inverse(toGlm(*this))); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    glm::vec4 r = toGlm(*this) * glm::vec4(p.x, p.y, p.z, 1);
    // A point with w at or near zero has no finite projection; it is returned undivided.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1.f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    glm::vec4 r = toGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

} // namespace kelp
