#pragma once
// Column-major 4x4 matrices for the renderer. The world is left-handed (x right, y up, z
// forward) and so is our view space: the camera looks along +z, and the projections put the
// view-space depth in clip w.
#include "platform/core/Math.hpp"

namespace frontend {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m; }

    Mat4 operator*(const Mat4& o) const;
    vt::Vec3 transformPoint(vt::Vec3 p) const;   // with the divide by w
    vt::Vec3 transformVector(vt::Vec3 v) const;  // no translation
    Mat4 inverse() const;                        // identity when singular
    float determinant3() const;                  // of the upper 3x3

    static Mat4 trs(vt::Vec3 t, vt::Quat r, vt::Vec3 s);
    static Mat4 view(vt::Vec3 eye, vt::Quat rotation);  // the inverse of the camera's pose
    // fovY in degrees; depth -1 at near, +1 at far.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearZ, float farZ);
};

// The upper 3x3 of the inverse transpose, for normals under non-uniform scale.
void normalMatrix(const Mat4& model, float out[9]);

}  // namespace frontend
