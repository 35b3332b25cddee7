/*
 * Builds and applies the 4x4 matrices that take points from object to world, view and clip space.
 * Points are column vectors, so in a product the right-hand matrix acts first: projection * view *
 * model. The builders set only the entries they need and count on a new Mat4 being the identity.
 * View space looks along +z, and both projections map near to -1 and far to 1, so view() and the
 * projections must be changed together.
 */
#include "frontend/gl/Mat4.hpp"

#include <cmath>

namespace frontend {

using vt::Quat;
using vt::Vec3;

// The result is built in a separate matrix, since each of its entries needs a whole row and column
// of the inputs; a = a * b therefore works.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Divides by w, which matters for projections and their inverses; for a trs() matrix w is 1. When
// w is almost 0 the undivided values are returned instead of infinities.
Vec3 Mat4::transformPoint(Vec3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return std::fabs(w) > 1e-20f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Leaves out the translation column, as suits directions. Lengths change with the matrix's scale
// and are not normalised.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Expanded along the first row. A negative result means that the matrix mirrors, which
// normalMatrix() relies on.
float Mat4::determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion (as in MESA's gluInvertMatrix), on the column-major array.
    const float* a = m;
    float inv[16];
    // Each inv entry is a signed 3x3 minor, already stored in transposed place, so dividing by the
    // determinant is all that remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the adjugate gives the determinant
    // without working out more minors.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that cannot be inverted yields the default one, with no sign to the caller. Very
    // small scales count too: 1e-11 on all three axes gives a determinant of about 1e-33.
    if (std::fabs(det) < 1e-30f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// The columns are the rotated axes times their scale, so a point is scaled, then rotated, then
// moved. With no rotation, scale 2 and t = (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    const Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x * s.x; r.at(1, 0) = x.y * s.x; r.at(2, 0) = x.z * s.x;
    r.at(0, 1) = y.x * s.y; r.at(1, 1) = y.y * s.y; r.at(2, 1) = y.z * s.y;
    r.at(0, 2) = z.x * s.z; r.at(1, 2) = z.y * s.z; r.at(2, 2) = z.z * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
}

// The inverse of a rotation and move, written directly: the axes become rows, and the eye is
// projected on each and negated. This holds only for a unit q. With the eye at (0, 0, -10) and no
// rotation, the origin gets view z 10.
Mat4 Mat4::view(Vec3 eye, Quat q) {
    const Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x; r.at(0, 1) = x.y; r.at(0, 2) = x.z; r.at(0, 3) = -vt::dot(x, eye);
    r.at(1, 0) = y.x; r.at(1, 1) = y.y; r.at(1, 2) = y.z; r.at(1, 3) = -vt::dot(y, eye);
    r.at(2, 0) = z.x; r.at(2, 1) = z.y; r.at(2, 2) = z.z; r.at(2, 3) = -vt::dot(z, eye);
    return r;
}

// n and f must differ and aspect must not be 0. For n = 1 and f = 3 the depth row is 2z - 3: z = 1
// gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovYDeg * vt::kDeg2Rad * 0.5f);
    Mat4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // Clip w becomes the view depth, so the later divide shrinks distant things; the identity's 1
    // in the corner has to be cleared for that.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

// hw and hh are half the width and height of the visible box. w stays 1, so size does not depend
// on depth; for n = 1 and f = 3, depth is z - 2.
Mat4 Mat4::orthographic(float hw, float hh, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1 / hw;
    r.at(1, 1) = 1 / hh;
    r.at(2, 2) = 2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// out must have room for 9 floats. Nothing is divided by the determinant, so an object flattened
// to scale (1, 1, 0) still gets a finite matrix.
void normalMatrix(const Mat4& model, float out[9]) {
    // Cofactors of the upper 3x3 are its inverse transpose up to the determinant, which the
    // shader's normalize() removes (the sign is kept so mirrored objects light right).
    auto a = [&](int r, int c) { return model.at(r, c); };
    float c[3][3];
    c[0][0] = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    c[0][1] = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    c[0][2] = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    c[1][0] = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    c[1][1] = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    c[1][2] = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    c[2][0] = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    c[2][1] = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    c[2][2] = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float det = model.determinant3();
    // For scale (-1, 1, 1) the cofactors are (1, -1, -1) on the diagonal and the determinant is
    // -1; the sign turns them into (-1, 1, 1), the true inverse transpose.
    const float s = det < 0 ? -1.0f : 1.0f;
    // Column-major: out[col * 3 + row] = cofactor(row, col).
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) out[col * 3 + r] = c[r][col] * s;
}

}  // namespace frontend
