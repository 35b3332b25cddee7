// The renderer's matrices in the world's left-handed axes.
#include <gtest/gtest.h>

#include "frontend/gl/Mat4.hpp"
#include "frontend/gl/ShadowMap.hpp"

namespace frontend::test {

using vt::Quat;
using vt::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrices, a_camera_sees_along_its_forward_axis_with_depth_from_near_to_far) {
    const Quat r = Quat::euler(20, 35, 0);
    const Vec3 eye{3, 4, -5};
    const Mat4 vp = Mat4::perspective(60, 16.0f / 9, 0.5f, 200) * Mat4::view(eye, r);
    const Vec3 f = r * Vec3::forward();
    expectNear(vp.transformPoint(eye + f * 0.5f), {0, 0, -1});
    expectNear(vp.transformPoint(eye + f * 200), {0, 0, 1}, 1e-3f);
    // Right of the camera is right on screen, up is up.
    EXPECT_GT(vp.transformPoint(eye + f * 10 + (r * Vec3::right())).x, 0);
    EXPECT_GT(vp.transformPoint(eye + f * 10 + (r * Vec3::up())).y, 0);
    // The top edge of the field of view lands on the top of the screen.
    const Vec3 edge = eye + (r * Vec3{0, std::tan(30 * vt::kDeg2Rad), 1}) * 10;
    EXPECT_NEAR(vp.transformPoint(edge).y, 1.0f, 1e-4f);
}

TEST(Matrices, inverse_undoes_a_projection_and_normals_stay_perpendicular_under_squash) {
    const Mat4 m = Mat4::perspective(70, 1.5f, 0.3f, 100) * Mat4::view({1, 2, 3}, Quat::euler(10, 200, 5));
    const Vec3 p{0.3f, -0.2f, 0.5f};
    expectNear(m.transformPoint(m.inverse().transformPoint(p)), p);

    const Mat4 model = Mat4::trs({0, 0, 0}, Quat::euler(0, 0, 30), {4, 1, 1});
    float n[9];
    normalMatrix(model, n);
    // A slanted face of a squashed box: its normal must stay at right angles to the face.
    const Vec3 tangent = model.transformVector(Vec3{1, -1, 0});
    const Vec3 normal{n[0] * 1 + n[3] * 1, n[1] * 1 + n[4] * 1, n[2] * 1 + n[5] * 1};
    EXPECT_NEAR(vt::dot(tangent, normal), 0, 1e-4f);
    // A mirroring scale keeps normals pointing out.
    const Mat4 mirrored = Mat4::trs({}, Quat{}, {-1, 1, 1});
    normalMatrix(mirrored, n);
    EXPECT_LT(mirrored.determinant3(), 0);
    EXPECT_LT(n[0], 0);  // +x normal of the model points to -x in the world, as its face does
}

TEST(Matrices, the_shadow_square_covers_the_ground_ahead_and_snaps_to_whole_texels) {
    const Vec3 sun = (Quat::euler(50, -30, 0) * Vec3::forward()).normalized();
    const ShadowFrame a = shadowFrameFor(sun, {0, 2, 0}, {0, 0, 1}, 60, 1024);
    const Vec3 ahead = a.viewProj.transformPoint({0, 0, 20});
    EXPECT_LT(std::fabs(ahead.x), 1);
    EXPECT_LT(std::fabs(ahead.y), 1);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    // Moving the camera by a fraction of a texel does not move the map across the ground.
    const float texel = 2 * a.radius / 1024;
    const ShadowFrame b = shadowFrameFor(sun, {texel * 0.01f, 2, 0}, {0, 0, 1}, 60, 1024);
    for (Vec3 p : {Vec3{0, 0, 20}, Vec3{-7, 1, 3}}) {
        EXPECT_NEAR(a.viewProj.transformPoint(p).x, b.viewProj.transformPoint(p).x, 1e-6f);
        EXPECT_NEAR(a.viewProj.transformPoint(p).y, b.viewProj.transformPoint(p).y, 1e-6f);
    }
    // Moving it by several texels moves the map by whole texels.
    const ShadowFrame c = shadowFrameFor(sun, {texel * 3.5f, 2, 0}, {0, 0, 1}, 60, 1024);
    const float shift = (c.viewProj.transformPoint({0, 0, 20}).x - a.viewProj.transformPoint({0, 0, 20}).x) * 512;
    EXPECT_NEAR(shift, std::round(shift), 1e-2f);
}

}  // namespace frontend::test
