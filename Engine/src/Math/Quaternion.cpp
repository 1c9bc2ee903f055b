/*
 * Builds, combines and interpolates rotations held as quaternions, with angles in degrees at the
 * interface and radians inside. In a product the right factor turns first, which fixes the order
 * in FromEuler and in the matrix terms ToEuler reads back. As q and -q are the same rotation,
 * interpolation and Angle take care of the sign.
 */
#include "Engine/Math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, hence the second step: 450 gives 90, and -90 gives 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
} // namespace

Quaternion Quaternion::FromAxisAngle(Vector3 axis, float degrees) {
    Vector3 n = axis.Normalized();
    float half = degrees * DEG_TO_RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromEuler(Vector3 degrees) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = FromAxisAngle({1, 0, 0}, degrees.x);
    Quaternion qy = FromAxisAngle({0, 1, 0}, degrees.y);
    Quaternion qz = FromAxisAngle({0, 0, 1}, degrees.z);
    return qy * qx * qz;
}

// The angles may differ from those given to FromEuler while meaning the same rotation, because
// asin limits x to 90 degrees either way: (100, 0, 0) comes back as about (80, 180, 180).
Vector3 Quaternion::ToEuler() const {
    // Inverse of FromEuler (y * x * z order), from the rotation matrix.
    float m12 = 2.0f * (y * z - w * x); // row 1, column 2
    // Rounding can push the value slightly past 1, where asin would give NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2.0f * (x * z + w * y);
        float m22 = 1.0f - 2.0f * (x * x + y * y);
        float m10 = 2.0f * (x * y + w * z);
        float m11 = 1.0f - 2.0f * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in z.
        float m01 = 2.0f * (x * y - w * z);
        float m00 = 1.0f - 2.0f * (y * y + z * z);
        ey = 0.0f;
        // For (90, 30, 0) this gives z = -30, wrapped to 330, with y at 0.
        ez = std::atan2(-m01, m00);
    }
    return {WrapDegrees(ex * RAD_TO_DEG), WrapDegrees(ey * RAD_TO_DEG), WrapDegrees(ez * RAD_TO_DEG)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix; the formula holds for unit quaternions only.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) {
        return Identity();
    }
    return {x / l, y / l, z / l, w / l};
}

Quaternion Quaternion::Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping b when the dot product is negative makes the blend take the shorter way round.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return r.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion c = b;
    if (d < 0.0f) {
        d = -d;
        c = {-b.x, -b.y, -b.z, -b.w};
    }
    // Nearly equal rotations make sin(theta) close to 0, and the divisions below would lose
    // precision or give NaN.
    if (d > 0.9995f) {
        return Nlerp(a, c, t);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. A dot
    // product of 0.7071 means 45 degrees between the quaternions, so 90 between the rotations.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * RAD_TO_DEG;
}

} // namespace Engine
