// The world's edge: each level's drawn ground reaches past its roads out to where the haze is
// whole, so no end of it shows, and unseen walls round the roads keep a car from driving off
// into the empty world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "GamePlaySceneFile.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneRenderSettings.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

struct Box2 {
    float x0 = std::numeric_limits<float>::infinity(), z0 = x0;
    float x1 = -std::numeric_limits<float>::infinity(), z1 = x1;
    void add(vt::Vec3 p) {
        x0 = std::min(x0, p.x), z0 = std::min(z0, p.z), x1 = std::max(x1, p.x), z1 = std::max(z1, p.z);
    }
};

// The ground-plane footprint of an object's unit box (its collider or Box mesh), all eight corners.
void addCorners(Box2& b, const vt::Object& o) {
    for (int i = 0; i < 8; ++i)
        b.add(o.transform().transformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
}

Box2 roadBounds(const vt::Object& level) {
    Box2 b;
    const vt::Object* roads = child(level, "Roads");
    if (!roads) return b;
    for (const vt::Object* r : roads->children())
        if (r->getComponent<vt::BoxCollider>()) addCorners(b, *r);
    return b;
}

// The inner faces of the boundary walls; infinite where a wall is missing.
Box2 wallsInside(const vt::Object& level) {
    Box2 inner;
    const vt::Object* boundary = child(level, "Boundary");
    if (!boundary) return inner;
    for (const vt::Object* w : boundary->children()) {
        if (!w->getComponent<vt::BoxCollider>()) continue;
        Box2 one;
        addCorners(one, *w);
        if (w->name() == "WallWest") inner.x0 = one.x1;
        if (w->name() == "WallEast") inner.x1 = one.x0;
        if (w->name() == "WallSouth") inner.z0 = one.z1;
        if (w->name() == "WallNorth") inner.z1 = one.z0;
    }
    return inner;
}

using WorldEdge = GamePlaySceneFile;

TEST_F(WorldEdge, everyLevelsGroundReachesFromItsRoadsOutToWhereTheHazeIsWhole) {
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        vt::Object& level = at("/Levels/Level" + std::to_string(i));
        auto* haze = level.getComponent<vt::SceneRenderSettings>();
        ASSERT_TRUE(haze);
        ASSERT_TRUE(haze->fog);
        vt::Object* ground = child(level, "Ground");
        ASSERT_TRUE(ground);
        auto* drawn = ground->getComponent<vt::MeshRenderer>();
        ASSERT_TRUE(drawn);
        const vt::Vec3 e = vt::meshHalfExtents(drawn->mesh), s = ground->transform().lossyScale();
        const vt::Vec3 h{e.x * s.x, e.y * s.y, e.z * s.z};
        const vt::Vec3 c = ground->transform().position();
        // From anywhere a car can get to, inside the walls, the ground runs on into the haze.
        const Box2 walls = wallsInside(level);
        ASSERT_TRUE(std::isfinite(walls.x0 + walls.x1 + walls.z0 + walls.z1)) << "a wall missing";
        const float reach = haze->fogEnd;
        EXPECT_LE(c.x - h.x, walls.x0 - reach);
        EXPECT_GE(c.x + h.x, walls.x1 + reach);
        EXPECT_LE(c.z - h.z, walls.z0 - reach);
        EXPECT_GE(c.z + h.z, walls.z1 + reach);
    }
}

TEST_F(WorldEdge, everyLevelIsWalledRoundItsRoadsWithRoomToSpare) {
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        vt::Object& level = at("/Levels/Level" + std::to_string(i));
        const Box2 roads = roadBounds(level), walls = wallsInside(level);
        const float gaps[4] = {roads.x0 - walls.x0, walls.x1 - roads.x1, roads.z0 - walls.z0, walls.z1 - roads.z1};
        for (float gap : gaps) EXPECT_GE(gap, 20.0f) << "a wall close by the road";
    }
}

// A car put at the main road's far end, aimed at the nearest side of the level and driven flat
// out, with the scenery taken away so only the boundary can hold it.
struct EdgeRun {
    float reached = 0;  // farthest the car's middle got past the roads' bounds on that side
    float gap = 0;      // from the roads' bounds to the wall's inner face on that side
    bool placed = false;
};

EdgeRun driveOut(int levelIndex) {
    EdgeRun run;
    auto session = makeSession();
    vt::World& world = session->world();
    auto& settings = world.service<vt::Settings>();
    settings.set(game::keys::SelectedTask, levelIndex);
    settings.set(game::keys::SelectedBus, 0);
    LogWatch log;
    if (!loadScene(world, "GamePlayVortrel")) return run;
    auto* gp = world.findFirst<game::TruckGamePlay>();
    vt::Object* level = world.findPath("/Levels/Level" + std::to_string(levelIndex));
    if (!gp || !level) return run;
    // The controller places the chosen car, and the countdown lets it go.
    for (int f = 0; f < 900 && !gp->gameStart; ++f) world.step(kFrame);
    vt::Object* car = world.findWithTag("Player");
    if (!car) return run;
    if (vt::Object* props = child(*level, "Props")) props->setActive(false);

    const Box2 roads = roadBounds(*level), walls = wallsInside(*level);
    const vt::Object* mainRoad = nullptr;
    for (const vt::Object* r : child(*level, "Roads")->children())
        if (r->name().rfind("R0_", 0) == 0 && r->getComponent<vt::BoxCollider>()) mainRoad = r;
    if (!mainRoad) return run;
    const vt::Vec3 end = mainRoad->transform().transformPoint({0, 0.5f, 0.5f});
    // The nearest side: -x, +x, -z, +z.
    const float to[4] = {end.x - roads.x0, roads.x1 - end.x, end.z - roads.z0, roads.z1 - end.z};
    const int side = int(std::min_element(std::begin(to), std::end(to)) - std::begin(to));
    const vt::Vec3 dirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    const float bound[4] = {roads.x0, roads.x1, roads.z0, roads.z1};
    const float wall[4] = {walls.x0, walls.x1, walls.z0, walls.z1};
    const vt::Vec3 dir = dirs[side];
    run.gap = (wall[side] - bound[side]) * (side % 2 ? 1.0f : -1.0f);

    auto* body = car->getComponent<vt::Rigidbody>();
    if (!body) return run;
    body->movePosition({end.x, end.y + 0.6f, end.z});
    body->moveRotation(vt::Quat::lookRotation(dir));
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    run.placed = true;
    auto& input = world.service<vt::Input>();
    input.setKey("Up", true);
    run.reached = -std::numeric_limits<float>::infinity();
    for (int f = 0; f < 60 * 25; ++f) {
        world.step(kFrame);
        const vt::Vec3 p = car->transform().position();
        const float past = (side < 2 ? p.x : p.z) - bound[side];
        run.reached = std::max(run.reached, side % 2 ? past : -past);
    }
    input.setKey("Up", false);
    return run;
}

TEST(WorldEdgeDrive, aCarDrivenStraightOutFromTheRoadsEndIsStoppedByTheBoundary) {
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        const EdgeRun run = driveOut(i);
        ASSERT_TRUE(run.placed);
        ASSERT_GT(run.gap, 0.0f) << "no wall on that side";
        // It got out to the wall (so it was the wall that held it, not the level's end)...
        EXPECT_GT(run.reached, run.gap - 8.0f);
        // ...and no farther.
        EXPECT_LT(run.reached, run.gap);
    }
}

}  // namespace
}  // namespace content::test
