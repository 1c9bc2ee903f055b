#include "Engine/Math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
    // Adding 0 turns -0 into 0.
    float d = std::fmod(degrees, 360.0f) + 0.0f;
    if (d < 0.0f) {
        d += 360.0f;
    }
    // A tiny negative angle rounds up to exactly 360 when wrapped.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

Quaternion Quaternion::FromAxisAngle(Vector3 axis, float degrees) {
    Vector3 n = axis.Normalized();
    if (n == Vector3{}) {
        // No axis to turn about; a zero axis would otherwise give a quaternion that is not a rotation.
        return Identity();
    }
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

Vector3 Quaternion::ToEuler() const {
    // Inverse of FromEuler (q = qy * qx * qz), with x in [-90, 90]. x uses atan2 rather than asin, which
    // loses most of its precision near the poles. y and z come from the half-angle identities
    //   (y + z) / 2 = atan2(qy + qz, qw - qx)    (y - z) / 2 = atan2(qy - qz, qw + qx)
    // rather than from the matrix, whose y and z terms shrink to rounding noise near the poles; close to a
    // pole the noise only moves y and z together, which there is almost the same rotation.
    float sinX = 2.0f * (w * x - y * z);
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float cosX = std::hypot(m02, m22);
    float ex = std::atan2(sinX, cosX);
    float halfSum = std::atan2(y + z, w - x);
    float halfDifference = std::atan2(y - z, w + x);
    float ey = halfSum + halfDifference;
    float ez = halfSum - halfDifference;
    if (cosX < 1e-6f) {
        // Straight up or down y and z turn about the same axis: put it all in z, so the result is stable.
        ez = sinX > 0.0f ? ez - ey : ez + ey;
        ey = 0.0f;
    }
    return {WrapDegrees(ex * RAD_TO_DEG), WrapDegrees(ey * RAD_TO_DEG), WrapDegrees(ez * RAD_TO_DEG)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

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
    if (d > 0.9995f) {
        return Nlerp(a, c, t);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation keeps small angles; acos of the dot product rounds anything below
    // about 0.04 degrees to 0.
    Quaternion r = a.Normalized().Inverse() * b.Normalized();
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * RAD_TO_DEG;
}

} // namespace Engine
