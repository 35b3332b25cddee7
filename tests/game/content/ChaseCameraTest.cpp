// The chase view of every drivable vehicle: the whole car in the picture and big enough to read,
// at rest and at nitro speed, and never behind a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ContentSupport.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

// Picture size in pixels handed to worldToScreenPoint; the limits below are fractions of it, so
// they scale along if it changes.
constexpr int W = 1280, H = 720;

// One car on flat ground turned off the world's axes, with the driving camera; `extra` adds
// objects to the scene.
struct ChaseScene {
    // The session must be declared before world, because members initialise in declaration order
    // and world refers into it. The raw pointers below belong to that world and are valid only as
    // long as this scene lives.
    std::unique_ptr<TestSession> session = makeSession();
    vt::World& world = session->world();
    vt::Object* car = nullptr;
    vt::VehicleCamera* rig = nullptr;
    vt::Camera* camera = nullptr;

    // Fatal assertions cannot be used in a constructor, so a failed load just returns with car,
    // rig and camera still null; each test must assert on car before using the scene. A non-empty
    // `extra` has to end in a comma, since it is spliced in between two entries of the JSON array.
    ChaseScene(int vehicle, const std::string& extra, const std::filesystem::path& dir) {
        const auto file = dir / ("chase" + std::to_string(vehicle) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before loadFile reads it.
        std::ofstream(file) << R"({"objects": [{"name": "Ground", "components": [{"type": "PlaneCollider"}]},)"
                            << extra << R"({"prefab": "prefabs/vehicles/Vehicle)" << vehicle
                            << R"(.json", "name": "Car", "position": [0, 0.05, 0], "rotation": [0, 90, 0]}]})";
        if (!vt::SceneLoader::loadFile(world, file.string()).ok) return;
        car = world.findPath("/Car");
        if (!car) return;
        car->getComponent<vt::VehicleController>()->isPlayerControlled = false;
        vt::Object& r = vt::VehicleCamera::create(world);
        rig = r.getComponent<vt::VehicleCamera>();
        camera = r.getComponentInChildren<vt::Camera>();
    }

    // The screen box of every corner of the car's body boxes, and whether all lie in front.
    struct Shot {
        // The extremes start inside out, so the first projected corner sets all four sides.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        bool inFront = true;
        float height() const { return top - bottom; }
    };
    Shot shot() const {
        Shot s;
        for (vt::MeshRenderer* m : car->getComponentsInChildren<vt::MeshRenderer>()) {
            // Map markers hang in the car's tree too, but they are not part of its body and would
            // inflate the box.
            if (m->object().layer() == vt::layers::MapMarker) continue;
            const vt::Vec3 h = vt::meshHalfExtents(m->mesh);
            for (int c = 0; c < 8; ++c) {
                const vt::Vec3 corner{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z};
                const vt::Vec3 p = camera->worldToScreenPoint(m->transform().transformPoint(corner), W, H);
                // One corner nearer than 0.3 makes the flag false for good. It is checked along
                // with the box because screen coordinates of a point behind the camera say nothing
                // about where it appears.
                s.inFront = s.inFront && p.z > 0.3f;
                s.left = std::min(s.left, p.x);
                s.right = std::max(s.right, p.x);
                s.bottom = std::min(s.bottom, p.y);
                s.top = std::max(s.top, p.y);
            }
        }
        return s;
    }
};

struct TempDir {
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the tests share this path one after another, each making it anew and removing it
    // at its end. Declare the TempDir before the scenes, so that it is destroyed after them.
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("vortrel_chase_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// For 1280x720 the car must lie between x 64 and 1216 and between y 36 and 684, and be taller than
// 86.4 pixels. The checks are non-fatal, so one run reports every side that fails.
void expectWholeAndReadable(const ChaseScene::Shot& s) {
    EXPECT_TRUE(s.inFront);
    EXPECT_GT(s.left, 0.05f * W);
    EXPECT_LT(s.right, 0.95f * W);
    EXPECT_GT(s.bottom, 0.05f * H);
    EXPECT_LT(s.top, 0.95f * H);
    EXPECT_GT(s.height(), 0.12f * H) << "the car is a speck";
}

TEST(ChaseCamera, everyVehicleParkedIsWhollyInThePictureAndBigEnoughToRead) {
    TempDir dir;
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        ChaseScene scene(i, "", dir.path);
        ASSERT_NE(scene.car, nullptr);
        runSeconds(scene.world, 1.0);
        expectWholeAndReadable(scene.shot());
    }
}

TEST(ChaseCamera, atNitroSpeedTheCarKeepsMostOfItsSizeOnScreen) {
    TempDir dir;
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        ChaseScene scene(i, "", dir.path);
        ASSERT_NE(scene.car, nullptr);
        runSeconds(scene.world, 1.0);
        // The parked height of this same vehicle is the yardstick for the moving shot, so large
        // and small vehicles are judged alike.
        const float parked = scene.shot().height();
        // 45 m/s (160 km/h) straight ahead, held there whatever the engine would make of it.
        auto* body = scene.car->getComponent<vt::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // 240 single steps are 4 seconds, or about 180 m at 45 m/s, which gives the camera time to
        // reach its high-speed position. The velocity is set again before each step, along the
        // car's current heading, so drag or steering cannot wear it down.
        for (int f = 0; f < 240; ++f) {
            body->setVelocity(scene.car->transform().forward() * 45.0f);
            runSeconds(scene.world, kFrame);
        }
        const ChaseScene::Shot fast = scene.shot();
        expectWholeAndReadable(fast);
        // A car 200 pixels tall when parked must stay above 140 at speed.
        EXPECT_GT(fast.height(), 0.7f * parked) << "parked " << parked << " px, at speed " << fast.height();
    }
}

TEST(ChaseCamera, aWallBehindTheCarPullsTheViewInFrontOfIt) {
    TempDir dir;
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        // A wall across the road just behind the car (it faces +x, so behind is -x), between the
        // car and where the chase view would stand.
        ChaseScene probe(i, "", dir.path);
        ASSERT_NE(probe.car, nullptr);
        runSeconds(probe.world, 0.5);
        // Finds the rearmost local z over the body meshes as centre minus half the world length: a
        // mesh centred at -2 and 1 long reaches -2.5. This holds for meshes of unit length that
        // are not turned relative to the car.
        float tail = 0;
        for (vt::MeshRenderer* m : probe.car->getComponentsInChildren<vt::MeshRenderer>())
            if (m->object().layer() != vt::layers::MapMarker)
                tail = std::min(tail, probe.car->transform().inverseTransformPoint(m->transform().position()).z -
                                          m->transform().lossyScale().z / 2);
        // The car stands at the origin facing +x, so its local z can be used as world x. A tail at
        // -2.5 puts the wall's centre at -4 and, with a thickness of 0.5, its near face at -3.75,
        // leaving 1.25 m for the view.
        const float wallX = tail - 1.5f;
        const std::string wall = R"({"name": "Wall", "position": [)" + std::to_string(wallX) +
                                 R"(, 4, 0], "scale": [0.5, 8, 30], "components": [{"type": "BoxCollider"}]},)";
        // Writes over the file the probe was loaded from, which is fine as the probe has finished
        // reading it.
        ChaseScene scene(i, wall, dir.path);
        ASSERT_NE(scene.car, nullptr);
        runSeconds(scene.world, 1.0);
        const vt::Vec3 eye = scene.rig->transform().position();
        EXPECT_GT(eye.x, wallX + 0.25f) << "the view stands at x " << eye.x << ", the wall at " << wallX;
        // Aims 1 m above the car's origin, so the ray does not run into the ground at its end.
        const vt::Vec3 carAt = scene.car->transform().position() + vt::Vec3::up();
        vt::RaycastHit hit;
        auto& physics = scene.world.service<vt::Physics>();
        // The mask leaves out the Vehicle layer, so the car's own colliders do not count as an
        // obstruction; a hit on anything else within the distance to the car does.
        const bool blocked = physics.raycast(eye, carAt - eye, vt::distance(eye, carAt), hit,
                                             vt::Physics::kAllLayers & ~(1 << vt::layers::Vehicle));
        EXPECT_FALSE(blocked) << (blocked ? hit.object()->name() : "");
    }
}

// Shards of a smashed pane, bricks of a wall: loose things flying past keep out of the way of
// the view instead of pulling it into the car.
TEST(ChaseCamera, looseThingsBetweenTheCarAndTheViewLeaveItWhereItStands) {
    TempDir dir;
    for (int i : {0, 7}) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        ChaseScene probe(i, "", dir.path);
        ASSERT_NE(probe.car, nullptr);
        runSeconds(probe.world, 1.0);
        // Where the view stands with nothing in the way; the second scene must reproduce it.
        const vt::Vec3 clear = probe.rig->transform().position();
        // Halfway between the view and a point 1.5 m above the car's origin: with the view at
        // height 3 and the car at 0, the shard hangs at 2.25.
        const vt::Vec3 mid = (clear + probe.car->transform().position() + vt::Vec3::up() * 1.5f) * 0.5f;
        // The Rigidbody is what sets this box apart from the wall in the test above, which has
        // only a collider. Gravity is off so that it does not fall out of the line of sight.
        const std::string shard = R"({"name": "Shard", "position": [)" + std::to_string(mid.x) + ", " +
                                  std::to_string(mid.y) + ", " + std::to_string(mid.z) +
                                  R"(], "scale": [1.2, 1.2, 1.2], "components": [{"type": "BoxCollider"},
                                  {"type": "Rigidbody", "mass": 0.5, "useGravity": false}]},)";
        ChaseScene scene(i, shard, dir.path);
        ASSERT_NE(scene.car, nullptr);
        runSeconds(scene.world, 1.0);
        // A shard missing from the scene would let the distance check pass without testing
        // anything.
        ASSERT_NE(scene.world.findPath("/Shard"), nullptr);
        EXPECT_LT(vt::distance(scene.rig->transform().position(), clear), 0.3f);
    }
}

}  // namespace
}  // namespace content::test
