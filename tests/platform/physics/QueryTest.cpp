// Ray and overlap queries.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// All these queries run against one fixed row along +z. With sizes halved around the centres, the
// zone fills z 1.5 to 2.5, the wall 4.5 to 5.5, the crate 9.5 to 10.5 and the hidden box 14.5 to
// 15.5. Moving or resizing any of them changes the numbers expected below.
struct Queries : ::testing::Test {
    World w;
    Physics& physics = w.service<Physics>();
    Queries() {
        Object& g = w.createObject("Ground");
        g.addComponent<PlaneCollider>();
        makeBox(w, "Wall", {0, 2, 5}, BodyKind::Static, false, {4, 4, 1});
        makeBox(w, "Crate", {0, 1, 10}, BodyKind::Dynamic, false);
        // Stands in front of the wall on purpose: a query that counted triggers by mistake would
        // report it first.
        makeBox(w, "Zone", {0, 1, 2}, BodyKind::Static, true, {4, 2, 1});
        makeBox(w, "Hidden", {0, 1, 15}, BodyKind::Static, false).setLayer(4);
    }
};

}  // namespace

TEST_F(Queries, aRayStopsAtTheNearestSolidWithItsPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Starts behind the wall's far face at z 5.5, so the crate is next. It has a Rigidbody, while
    // the static wall reported none.
    ASSERT_TRUE(physics.raycast({0, 1, 7}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Crate");
    EXPECT_NE(hit.rigidbody, nullptr);

    // At x 3 the ray misses the wall and the zone, which both end at x 2, and falls to the plane.
    ASSERT_TRUE(physics.raycast({3, 5, 3}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);

    // A length of 4 ends at z 4, half a metre before the wall's face.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, 4.0f, hit)) << "too short to reach the wall";
}

TEST_F(Queries, aSphereStopsWhereItsSurfaceMeetsASolidPassingTriggersAndMaskedLayers) {
    RaycastHit hit;
    // The wall's near face is at z 4.5: a sphere of radius 0.5 stops with its centre at 4.0.
    ASSERT_TRUE(physics.sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Wall");
    // The distance is how far the centre travels, not where the surfaces touch: 4.5 less the
    // radius 0.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
    // Beside the wall's edge (x 2) a thin ray passes, but a fat sphere grazes it.
    EXPECT_FALSE(physics.raycast({2.3f, 1, 0}, {0, 0, 1}, 6, hit));
    // The sphere's side reaches x 2.3 - 0.5 = 1.8, inside the wall's edge.
    ASSERT_TRUE(physics.sphereCast({2.3f, 1, 0}, 0.5f, {0, 0, 1}, 6, hit));
    EXPECT_EQ(hit.object()->name(), "Wall");
    // Past the zone (a trigger) to the crate's body; a masked layer is passed by.
    ASSERT_TRUE(physics.sphereCast({0, 1, 7}, 0.25f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Crate");
    EXPECT_NE(hit.rigidbody, nullptr);
    // From z 12 the one solid ahead is the hidden box on layer 4, so clearing bit 4 leaves nothing
    // to hit.
    EXPECT_FALSE(physics.sphereCast({0, 1, 12}, 0.25f, {0, 0, 1}, 100, hit, ~(1 << 4)));
    // After 3.5 m the front of the sphere is at z 4.0, still short of 4.5.
    EXPECT_FALSE(physics.sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 3.5f, hit)) << "too short to reach the wall";
}

TEST_F(Queries, triggersAreHitOnlyWhenAskedAndLayerMasksLeaveObjectsOut) {
    RaycastHit hit;
    // The last argument lets the ray stop at triggers, and the zone's face at z 1.5 comes before
    // the wall's.
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, 100, hit, Physics::kAllLayers, true));
    EXPECT_EQ(hit.object()->name(), "Zone");
    auto all = physics.raycastAll({0, 1, 0}, {0, 0, 1}, 100);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.object()->name());
    // Compared without sorting, so the hits must come back nearest first. The zone is missing
    // because triggers are left out by default here too.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Crate", "Hidden"}));
    ASSERT_TRUE(physics.raycast({0, 1, 12}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object()->name(), "Hidden");
    EXPECT_FALSE(physics.raycast({0, 1, 12}, {0, 0, 1}, 100, hit, ~(1 << 4)));
}

TEST_F(Queries, overlapSphereFindsSolidsBodiesAndTriggersItTouches) {
    auto names = [&](std::vector<Collider*> cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        // The order of the overlaps is no part of what is tested, so the names are sorted before
        // comparing.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans z 2.3 to 4.7 and so reaches both the zone's back at 2.5 and the wall's face
    // at 4.5. Its lowest point, y 0.3, clears the ground. Unlike rays, overlaps count triggers by
    // default.
    EXPECT_EQ(names(physics.overlapSphere({0, 1.5f, 3.5f}, 1.2f)), (std::vector<std::string>{"Wall", "Zone"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 1.5f, 3.5f}, 1.2f, Physics::kAllLayers, false)),
              (std::vector<std::string>{"Wall"}));
    // Spans y -0.3 to 0.7: below the plane at 0 and above the crate's underside at 0.5.
    EXPECT_EQ(names(physics.overlapSphere({0, 0.2f, 10}, 0.5f)), (std::vector<std::string>{"Crate", "Ground"}));
    EXPECT_TRUE(physics.overlapSphere({50, 5, 50}, 1).empty());
}

TEST_F(Queries, aMeshColliderTakesThePrimitiveOfItsRendererOrItsOwn) {
    Object& pillar = w.createObject("Pillar");
    pillar.transform().setPosition({20, 1, 0});
    pillar.transform().setLocalScale({2, 1, 2});
    // The collider added next names no primitive of its own, so its shape has to come from this
    // mesh.
    pillar.addComponent<MeshRenderer>().mesh = MeshKind::Cylinder;
    pillar.addComponent<MeshCollider>();
    Object& ball = w.createObject("Ball");
    ball.transform().setPosition({30, 1, 0});
    // There is no renderer here, so the collider's own primitive decides the shape.
    ball.addComponent<MeshCollider>().primitive = "sphere";
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({20, 1, -10}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.object()->name(), "Pillar");
    EXPECT_NEAR(hit.point.z, -1.0f, 0.02f) << "a cylinder 1 m across, scaled by 2";
    ASSERT_TRUE(physics.raycast({20, 5, 0}, {0, -1, 0}, 20, hit));
    // The y scale is 1, so the cylinder keeps its height of 2 and its top is 1 m above the centre
    // at y 1.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.02f) << "2 m high, centred on the object";
    ASSERT_TRUE(physics.raycast({30, 1, -10}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.point.z, -0.5f, 0.02f);
}
