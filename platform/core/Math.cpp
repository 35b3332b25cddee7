/*
 * Reads Euler angles back from a quaternion, builds one from a viewing direction, and blends and
 * compares rotations. Much of the code deals with places where the plain formulas break down, such
 * as parallel vectors, nearly equal rotations and rounding past 1.
 */
#include "platform/core/Math.hpp"

#include <algorithm>

namespace vt {

namespace {
float wrap360(float a) {
    // fmod keeps the sign: 725 gives 5, while -90 stays -90 and becomes 270 below.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360, which must read as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from it.
    Quat q = normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, col 2 = -sin(x)
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // Within about 0.26 degrees of x = ±90 the y and z turns share one axis and cannot be told
    // apart, so the else branch sets z to 0 and gives y the whole turn.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    Vec3 f = dir.normalized();
    if (f.sqrLength() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::forward(), f);  // looking straight up or down
    // Reached when dir lies along z and `up` is zero or along z too; x is then perpendicular to
    // dir.
    if (r.sqrLength() < 1e-12f) r = Vec3::right();
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by an s that is well away from zero in its case. For the identity matrix
    // tr is 3, so s is 4 and w is 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) nears 0 and the division below would lose its precision,
    // so a straight blend is renormalised instead.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace vt
