/*
 * Small value types with inline arithmetic, passed and returned by value. Quaternions carry the
 * rotations: euler(), angleAxis() and lookRotation() build them, the product chains them, and
 * multiplying by a vector applies them. That last step and inverse() hold only for unit length, so
 * a quaternion filled in by hand should go through normalized() first. Functions that take or
 * return angles use degrees, and the conversion to radians happens inside.
 */
#pragma once
// Vectors, quaternions and colours. Axes: y up, z forward, x right (left-handed, as the scenes are
// authored). Euler angles are degrees and apply z, then x, then y.
#include <cmath>

namespace vt {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares exactly, with no tolerance, so two results that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        // A vector too short to have a direction gives the zero vector instead of a division by
        // zero, and lookRotation() tests for that result.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: cross(up, forward) is right, (1, 0, 0), and swapping
// them gives (-1, 0, 0).
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped: 1.5 goes past b by half the distance from a to b.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Quat {
    // w starts at 1, so a default quaternion is the identity rotation and not four zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    constexpr bool operator==(const Quat&) const = default;

    // The right factor applies first: (a * b) * v turns v by b and then by a.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Gives q * v * inverse(q) with two cross products instead of two quaternion products. For 90
    // degrees about y, u is (0, 0.7071, 0) and w is 0.7071; forward gives t = (1.4142, 0, 0), t *
    // w adds (1, 0, 0), cross(u, t) adds (0, 0, -1), and the sum is right, (1, 0, 0).
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // Four values near zero describe no rotation, so the identity is returned.
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }

    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        // The angle is halved because the quaternion acts on a vector twice, once from each side:
        // 90 degrees about y gives {0, 0.7071, 0, 0.7071}.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // z first, then x, then y (in the parent's frame): q = qy * qx * qz.
    static inline Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    // Inverse of euler(), angles in [0, 360).
    Vec3 eulerAngles() const;
    // Rotation whose forward (z) points along dir and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 dir, Vec3 up = Vec3::up());
    // Clamps t to 0..1, unlike lerp(), and goes the shorter way round.
    static Quat slerp(Quat a, Quat b, float t);
    // The result lies between 0 and 180 degrees, and negating either quaternion does not change
    // it.
    static float angle(Quat a, Quat b);
};

namespace detail {
// Half-angle sine and cosine; exact for the common zero angle without calling into libm.
inline void halfSinCos(float deg, float& s, float& c) {
    if (deg == 0.0f) {
        s = 0.0f;
        c = 1.0f;
        return;
    }
    float h = deg * kDeg2Rad * 0.5f;
    s = std::sin(h);
    c = std::cos(h);
}
}  // namespace detail

inline Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // qy * qx * qz written out.
    float sx, cx, sy, cy, sz, cz;
    detail::halfSinCos(xDeg, sx, cx);
    detail::halfSinCos(yDeg, sy, cy);
    detail::halfSinCos(zDeg, sz, cz);
    // These four are qy * qx. The next line multiplies by qz, whose x and y are 0, so half the
    // terms drop out. With x = 90 and the rest 0, sx and cx are 0.7071 and the result is {0.7071,
    // 0, 0, 0.7071}.
    const float ax = cy * sx, ay = sy * cx, az = -sy * sx, aw = cy * cx;
    return {ax * cz + ay * sz, ay * cz - ax * sz, aw * sz + az * cz, aw * cz - az * sz};
}


// Defaults to opaque white, and three channels alone also give an opaque colour. Nothing here
// limits a channel to 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
};

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
template <class T>
constexpr T clampv(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float moveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target when it is within reach, so repeated steps do not swing around
    // it: with a step of 1 towards 10, 3 becomes 4 and 9.5 becomes 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace vt
