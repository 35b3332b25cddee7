// Cut-away cameras (speed gates, slow-motion stretches) fill the window; they must draw before
// the map camera, or the map goes blank for as long as the cut-away lasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "GamePlaySceneFile.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace content::test {
namespace {

using CutAwayCameras = GamePlaySceneFile;

TEST_F(CutAwayCameras, everyFullWindowCameraDrawsBeforeTheMapSoTheMapStaysOnTop) {
    const vt::Camera* map = at("/MapCamera").getComponent<vt::Camera>();
    ASSERT_NE(map, nullptr);
    int cutAways = 0;
    for (vt::Object* root : world().roots())
        for (vt::Camera* c : allInTree<vt::Camera>(*root)) {
            const std::string& name = c->object().name();
            if (name != "GateCamera" && name != "SlowMotionCamera") continue;
            EXPECT_EQ(c->viewport, vt::ViewportRect{}) << name;
            ++cutAways;
            EXPECT_LT(c->depth, map->depth) << c->object().name() << " under " << root->name();
            EXPECT_GT(c->depth, 0.0f) << c->object().name() << " must still cover the driving camera";
        }
    EXPECT_GT(cutAways, 0);
}

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// A speed gate's cut-away films the car going through: the middle of the gate, where the car
// passes, must lie well inside its picture and in front of it.
TEST_F(CutAwayCameras, everySpeedGateCameraHasItsGateInThePicture) {
    constexpr int W = 1280, H = 720;
    int gates = 0;
    for (vt::Object* root : world().roots())
        for (vt::Camera* c : allInTree<vt::Camera>(*root)) {
            if (c->object().name() != "GateCamera") continue;
            const vt::Object* gate = c->object().transform().parent();
            ASSERT_NE(gate, nullptr);
            const vt::Vec3 through = gate->transform().position() + vt::Vec3{0, 1.0f, 0};
            const vt::Vec3 p = c->worldToScreenPoint(through, W, H);
            EXPECT_GT(p.z, 3.0f) << gate->name();
            EXPECT_GT(p.x, 0.15f * W) << gate->name();
            EXPECT_LT(p.x, 0.85f * W) << gate->name();
            EXPECT_GT(p.y, 0.15f * H) << gate->name();
            EXPECT_LT(p.y, 0.85f * H) << gate->name();
            ++gates;
        }
    EXPECT_GT(gates, 0);
}

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// The map's route ribbon and markers lie over the roads; a cut-away that saw them filmed a grey
// ribbon over the road with the car hidden underneath.
TEST_F(CutAwayCameras, onlyTheMapCameraSeesTheMapMarkers) {
    int cameras = 0;
    for (vt::Object* root : world().roots())
        for (vt::Camera* c : allInTree<vt::Camera>(*root)) {
            ++cameras;
            if (c->object().name() == "MapCamera") continue;
            EXPECT_FALSE(c->sees(vt::layers::MapMarker)) << c->object().name() << " under " << root->name();
        }
    EXPECT_GT(cameras, 2);
}

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// On the map the player's own marker is the one to find at a glance: larger than every marker
// of the route, above them, and drawn over them.
TEST_F(CutAwayCameras, thePlayersMapMarkerIsTheLargestAndDrawsOverTheRoutesMarkers) {
    std::vector<const vt::SpriteRenderer*> icons, others;
    for (vt::Object* root : world().roots())
        for (vt::SpriteRenderer* s : allInTree<vt::SpriteRenderer>(*root)) {
            if (s->object().layer() != vt::layers::MapMarker) continue;
            const std::string& name = s->object().name();
            const bool vehicles = root->name() == "Vehicles";
            if (vehicles && name == "MapIcon") icons.push_back(s);
            else if (!vehicles) others.push_back(s);
        }
    ASSERT_GE(icons.size(), 11u);  // one per drivable vehicle
    ASSERT_FALSE(others.empty());
    for (const vt::SpriteRenderer* icon : icons)
        for (const vt::SpriteRenderer* o : others) {
            EXPECT_GE(icon->size.x, 2.0f * o->size.x) << o->object().path();
            EXPECT_GT(icon->sortingOrder, o->sortingOrder) << o->object().path();
        }
}

}  // namespace
}  // namespace content::test
