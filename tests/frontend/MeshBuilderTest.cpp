// The primitive meshes: sized as the render data says, normals of unit length pointing out, and
// every triangle wound the way the renderer culls; and so still once merged into a batch.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "frontend/gl/Mat4.hpp"
#include "frontend/gl/MeshBuilder.hpp"
#include "frontend/gl/StaticBatches.hpp"

namespace frontend::test {

using vt::MeshKind;
using vt::Vec3;

// Builds primitive meshes on the CPU and checks their geometry without a window. The parameterized
// test compares the bounding box, normals and winding of each listed kind with the render data,
// and two plain tests pin down facing, texture coordinates and the capsule's profile. The last
// test feeds several placed draws through mergeMeshes and compares the batch with the matrix of
// each draw. Winding is judged by the sign of a dot product between the face's cross product and a
// direction known to point outwards.
class EveryMesh : public ::testing::TestWithParam<MeshKind> {};

TEST_P(EveryMesh, fills_its_bounding_box_with_outward_normals_and_outward_winding) {
    const MeshKind kind = GetParam();
    const MeshData m = buildMesh(kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(Vec3(v.nx, v.ny, v.nz).length(), 1.0f, 1e-4f);
        lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
        hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        EXPECT_GE(v.u, -1e-5f);
        EXPECT_LE(v.u, 1 + 1e-5f);
    }
    // Both sides are compared with the same half extent, so a mesh of the right size that is not
    // centred on its origin fails too.
    const Vec3 half = vt::meshHalfExtents(kind);
    EXPECT_NEAR(hi.x, half.x, 1e-4f);
    EXPECT_NEAR(-lo.x, half.x, 1e-4f);
    EXPECT_NEAR(hi.y, half.y, 1e-4f);
    EXPECT_NEAR(-lo.y, half.y, 1e-4f);
    EXPECT_NEAR(hi.z, half.z, 1e-4f);
    EXPECT_NEAR(-lo.z, half.z, 1e-4f);

    // Bad triangles are counted and reported once, so a mesh wound backwards gives one failure
    // with a total instead of one per triangle.
    int wrong = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
        const Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
        const Vec3 face = vt::cross(pb - pa, pc - pa);
        // Where two corners coincide the cross product has no length and so no direction; without
        // this skip its dot product of 0 would count as wrong.
        if (face.length() < 1e-9f) continue;  // the poles of a sphere
        // The three normals are summed without normalizing, since the test below reads just the
        // sign.
        const Vec3 n = Vec3(a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz);
        if (vt::dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << vt::meshKindName(kind);
}

// The lambda makes the kind's name the suffix of the test name, so gtest needs those names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Primitives, EveryMesh,
                         ::testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule,
                                           MeshKind::Plane, MeshKind::Quad),
                         [](const auto& info) { return std::string(vt::meshKindName(info.param)); });

TEST(Meshes, the_plane_faces_up_and_the_quad_faces_a_camera_behind_it) {
    for (const MeshVertex& v : buildPlane().vertices) EXPECT_EQ(v.ny, 1.0f);
    for (const MeshVertex& v : buildQuad().vertices) EXPECT_EQ(v.nz, -1.0f);
    // Seen from the front (from -z, x to the right), u grows to the right and v upwards.
    for (const MeshVertex& v : buildQuad().vertices) {
        // The quad spans one unit around its centre: x = -0.5 must give u = 0, and x = 0.5 must
        // give u = 1.
        EXPECT_EQ(v.u, v.px + 0.5f);
        EXPECT_EQ(v.v, v.py + 0.5f);
    }
}

TEST(Meshes, a_capsule_is_round_at_both_ends_and_straight_between) {
    for (const MeshVertex& v : buildCapsule().vertices) {
        const float r = std::sqrt(v.px * v.px + v.pz * v.pz);
        // Up to half a unit from the middle the wall is a cylinder of radius 0.5. Beyond that the
        // distance is taken from the cap's centre, with fabs folding both caps into one: a pole at
        // y = 1 gives 1 - 0.5 = 0.5.
        if (std::fabs(v.py) <= 0.5f) EXPECT_NEAR(r, 0.5f, 1e-4f);
        else EXPECT_NEAR(Vec3(v.px, std::fabs(v.py) - 0.5f, v.pz).length(), 0.5f, 1e-4f);
    }
}

// Meshes merged into one batch: each moved into the world as its own model matrix would, and
// still wound outwards after a mirroring scale (the batch is drawn with one front-face setting).
TEST(MergedMeshes, are_placed_in_the_world_and_keep_outward_winding_when_mirrored) {
    std::vector<MeshData> kinds;
    // The list is indexed by the enum's value, both here and in the lookup of the single mesh
    // below, so its order must follow MeshKind.
    for (int k = 0; k < 6; ++k) kinds.push_back(buildMesh(MeshKind(k)));
    struct Case {
        Vec3 position;
        vt::Quat rotation;
        Vec3 scale;
    };
    // The product of the scale factors tells whether a case mirrors: 2*1*3 = 6 does not, while
    // -2*1*1 = -2 and (-1)*(-1)*(-1) = -1 do, and those two turn the winding round unless the
    // merge swaps it back.
    const Case cases[] = {
        {{5, 1, -3}, vt::Quat::euler(0, 30, 0), {2, 1, 3}},
        {{-4, 2, 8}, vt::Quat::euler(10, -45, 5), {-2, 1, 1}},   // mirrored in x
        {{0, 0, 20}, vt::Quat::euler(0, 90, 0), {-1, -1, -1}},   // mirrored three times
    };
    // Closed shapes around their own origin are used because the check below takes the offset from
    // the centre as outwards; on a flat quad that offset lies in the surface and its dot product
    // with the normal would be 0.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder}) {
        std::vector<vt::MeshDraw> draws;
        for (const Case& c : cases) {
            vt::MeshDraw d;
            d.mesh = kind;
            d.position = c.position;
            d.rotation = c.rotation;
            d.scale = c.scale;
            draws.push_back(d);
        }
        std::vector<const vt::MeshDraw*> pointers;
        // Addresses are taken in a second loop, once draws has stopped growing, because push_back
        // may move the elements and leave earlier pointers dangling.
        for (const vt::MeshDraw& d : draws) pointers.push_back(&d);
        const MeshData merged = mergeMeshes(pointers, kinds);
        const MeshData& one = kinds[std::size_t(kind)];
        ASSERT_EQ(merged.vertices.size(), one.vertices.size() * draws.size());
        ASSERT_EQ(merged.indices.size(), one.indices.size() * draws.size());
        for (std::size_t m = 0; m < draws.size(); ++m) {
            const vt::MeshDraw& d = draws[m];
            const Mat4 model = Mat4::trs(d.position, d.rotation, d.scale);
            // Copies are expected one after another in draw order, so copy m starts at m times the
            // vertex count of a single mesh.
            const MeshVertex& v = merged.vertices[m * one.vertices.size()];
            const MeshVertex& src = one.vertices[0];
            const Vec3 want = model.transformPoint({src.px, src.py, src.pz});
            EXPECT_NEAR(v.px, want.x, 1e-4f);
            EXPECT_NEAR(v.py, want.y, 1e-4f);
            EXPECT_NEAR(v.pz, want.z, 1e-4f);
            int inward = 0;
            for (std::size_t i = m * one.indices.size(); i < (m + 1) * one.indices.size(); i += 3) {
                const MeshVertex &a = merged.vertices[merged.indices[i]], &b = merged.vertices[merged.indices[i + 1]],
                                 &c = merged.vertices[merged.indices[i + 2]];
                const Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
                const Vec3 n = vt::cross(pb - pa, pc - pa);
                const Vec3 out = (pa + pb + pc) * (1.0f / 3) - d.position;
                // The normal the shader lights with points the same way as the winding.
                const Vec3 lit{a.nx, a.ny, a.nz};
                if (vt::dot(n, out) <= 0 || vt::dot(lit, out) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << vt::meshKindName(kind) << " case " << m;
        }
    }
}

}  // namespace frontend::test
