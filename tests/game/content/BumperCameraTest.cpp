// The bumper view of every drivable vehicle sees the road, not the inside of its own body.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ContentSupport.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {


// Each vehicle gets its own session and scene file, so nothing carries over between rounds. The
// camera position and every box corner are brought into the car's local frame, where +z is
// forward, and only their z values are compared.
TEST(BumperCamera, everyVehicleBumperViewSitsInFrontOfAllItsBodyBoxes) {
    const auto dir = std::filesystem::temp_directory_path() / ("vortrel_bumper_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        const auto file = dir / ("bumper" + std::to_string(i) + ".json");
        // Turned off the world's axes, so a camera placed along the wrong direction shows.
        std::ofstream(file) << R"({"objects": [{"name": "Ground", "components": [{"type": "PlaneCollider"}]},)"
                            << R"({"prefab": "prefabs/vehicles/Vehicle)" << i
                            << R"(.json", "name": "Car", "position": [3, 0.05, -2], "rotation": [0, 37, 0]}]})";
        auto session = makeSession();
        vt::World& world = session->world();
        ASSERT_TRUE(vt::SceneLoader::loadFile(world, file.string()).ok);
        vt::Object* car = world.findPath("/Car");
        ASSERT_NE(car, nullptr);
        // With player control off, the car stays parked while the camera settles.
        car->getComponent<vt::VehicleController>()->isPlayerControlled = false;
        auto* rig = vt::VehicleCamera::create(world).getComponent<vt::VehicleCamera>();
        rig->view = vt::VehicleCamera::Bumper;
        // Half a second is 30 steps at 60 per second, enough frames for the rig to take up the
        // bumper view before its position is read.
        runSeconds(world, 0.5);
        const vt::Transform& ct = car->transform();
        const vt::Vec3 eye = ct.inverseTransformPoint(rig->transform().position());
        int boxes = 0;
        // Starts below any real coordinate, so the first box replaces it; after the loop it holds
        // the foremost z of all boxes.
        float nose = -1e9f;
        for (vt::MeshRenderer* m : car->getComponentsInChildren<vt::MeshRenderer>()) {
            if (m->mesh != vt::MeshKind::Box) continue;
            ++boxes;
            const vt::Transform& mt = m->transform();
            const vt::Vec3 h = vt::meshHalfExtents(m->mesh);
            float front = -1e9f;
            for (int c = 0; c < 8; ++c) {
                // The three low bits of c pick the sign on each axis, so 0 to 7 visits all eight
                // corners: c = 5 (binary 101) gives +x, -y, +z. Testing all corners matters
                // because a tilted box can reach forward with any of them.
                const vt::Vec3 corner{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z};
                front = std::max(front, ct.inverseTransformPoint(mt.transformPoint(corner)).z);
            }
            nose = std::max(nose, front);
            EXPECT_GT(eye.z, front) << "camera " << eye.z << " m ahead of the origin, inside or behind "
                                    << m->name() << " whose front is at " << front << " m";
        }
        // Without a single box the loop above would check nothing and the test would pass emptily.
        EXPECT_GT(boxes, 0);
        // Ahead of the nose, but still close enough to read as the bumper.
        EXPECT_LT(eye.z, nose + 1.5f);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace content::test
