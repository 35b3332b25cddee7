// The primitive meshes: sized as the render data says, normals of unit length pointing out, and
// every triangle wound the way the renderer culls.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/MeshBuilder.hpp"

namespace frontend::test {

using vt::MeshKind;
using vt::Vec3;

class EveryMesh : public ::testing::TestWithParam<MeshKind> {};

TEST_P(EveryMesh, fills_its_bounding_box_with_outward_normals_and_outward_winding) {
    const MeshKind kind = GetParam();
    const MeshData m = buildMesh(kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The box starts inside out, so the first vertex sets both corners and every later one can
    // only widen it.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(Vec3(v.nx, v.ny, v.nz).length(), 1.0f, 1e-4f);
        lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
        hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        EXPECT_GE(v.u, -1e-5f);
        EXPECT_LE(v.u, 1 + 1e-5f);
    }
    const Vec3 half = vt::meshHalfExtents(kind);
    // Both sides are compared with the half extents, so a mesh of the right size that sits off the
    // origin fails too.
    EXPECT_NEAR(hi.x, half.x, 1e-4f);
    EXPECT_NEAR(-lo.x, half.x, 1e-4f);
    EXPECT_NEAR(hi.y, half.y, 1e-4f);
    EXPECT_NEAR(-lo.y, half.y, 1e-4f);
    EXPECT_NEAR(hi.z, half.z, 1e-4f);
    EXPECT_NEAR(-lo.z, half.z, 1e-4f);

    int wrong = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
        const Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
        // Two edges from a give the direction the winding faces: (1, 0, 0) and (0, 1, 0) give (0,
        // 0, 1), while swapping b and c gives (0, 0, -1).
        const Vec3 face = vt::cross(pb - pa, pc - pa);
        // A collapsed triangle faces nowhere; its dot product of about zero would otherwise count
        // as wrong.
        if (face.length() < 1e-9f) continue;  // the poles of a sphere
        // The sum of the corner normals is left unscaled, since only the sign of the dot product
        // matters.
        const Vec3 n = Vec3(a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz);
        if (vt::dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << vt::meshKindName(kind);
}

INSTANTIATE_TEST_SUITE_P(Primitives, EveryMesh,
                         ::testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule,
                                           MeshKind::Plane, MeshKind::Quad),
                         [](const auto& info) { return std::string(vt::meshKindName(info.param)); });

TEST(Meshes, the_plane_faces_up_and_the_quad_faces_a_camera_behind_it) {
    for (const MeshVertex& v : buildPlane().vertices) EXPECT_EQ(v.ny, 1.0f);
    for (const MeshVertex& v : buildQuad().vertices) EXPECT_EQ(v.nz, -1.0f);
    // Seen from the front (from -z, x to the right), u grows to the right and v upwards.
    for (const MeshVertex& v : buildQuad().vertices) {
        // The quad runs from -0.5 to 0.5, so px = -0.5 gives u = 0 and px = 0.5 gives u = 1.
        EXPECT_EQ(v.u, v.px + 0.5f);
        EXPECT_EQ(v.v, v.py + 0.5f);
    }
}

TEST(Meshes, a_capsule_is_round_at_both_ends_and_straight_between) {
    for (const MeshVertex& v : buildCapsule().vertices) {
        const float r = std::sqrt(v.px * v.px + v.pz * v.pz);
        // Up to half a unit from the middle the distance to the y axis must be 0.5. Beyond that it
        // is measured from the cap's centre: the top point (0, 1, 0) becomes (0, 0.5, 0), of
        // length 0.5.
        if (std::fabs(v.py) <= 0.5f) EXPECT_NEAR(r, 0.5f, 1e-4f);
        else EXPECT_NEAR(Vec3(v.px, std::fabs(v.py) - 0.5f, v.pz).length(), 0.5f, 1e-4f);
    }
}

}  // namespace frontend::test
