// Each drivable vehicle, held straight at full throttle on flat ground, keeps its line: on a
// ground plane and on one long box, as a road straight is built.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ContentSupport.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {


TEST(VehicleLine, everyVehicleHeldStraightAtFullThrottleStaysWithinHalfAMetreOver200m) {
    const auto dir = std::filesystem::temp_directory_path() / ("vortrel_line_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const float headings[] = {0, 37, 90, 180, 233};
    // A road straight is a single box hundreds of metres long; rays at it must come back as
    // square to its face as a plane's do.
    const char* grounds[] = {
        R"({"name": "Ground", "components": [{"type": "PlaneCollider"}]})",
        R"({"name": "Ground", "position": [0, -0.25, 0], "scale": [700, 0.5, 700], "components": [{"type": "BoxCollider"}]})",
    };
    // Headings off the world's axes too, where an uneven wheel or a steering offset shows.
    for (const char* ground : grounds)
    for (int i = 0; i < kVehicles; ++i)
        for (float yaw : headings) {
            SCOPED_TRACE(std::string(ground) + " Vehicle" + std::to_string(i) + " heading " + std::to_string(int(yaw)));
            const auto file = dir / ("line" + std::to_string(i) + ".json");
            std::ofstream(file) << R"({"objects": [)" << ground << ","
                                << R"({"prefab": "prefabs/vehicles/Vehicle)" << i
                                << R"(.json", "name": "Car", "position": [0, 0.05, 0], "rotation": [0, )" << yaw << ", 0]}]}";
            auto session = makeSession();
            vt::World& world = session->world();
            ASSERT_TRUE(vt::SceneLoader::loadFile(world, file.string()).ok);
            vt::Object* car = world.findPath("/Car");
            ASSERT_NE(car, nullptr);
            auto* vc = car->getComponent<vt::VehicleController>();
            ASSERT_NE(vc, nullptr);
            vc->isPlayerControlled = false;
            runSeconds(world, 1.0);  // settle on the springs
            const vt::Vec3 start = car->transform().position();
            const float rad = yaw * 3.14159265f / 180;
            const vt::Vec3 ahead{std::sin(rad), 0, std::cos(rad)}, side{std::cos(rad), 0, -std::sin(rad)};
            const auto along = [&] { return vt::dot(car->transform().position() - start, ahead); };
            const auto across = [&] { return vt::dot(car->transform().position() - start, side); };
            float worst = 0;
            double t = 0;
            while (along() < 200 && t < 90) {
                vc->throttleInput = 1;
                vc->steerInput = 0;
                vc->brakeInput = 0;
                runSeconds(world, kFrame);
                t += kFrame;
                worst = std::max(worst, std::fabs(across()));
            }
            EXPECT_GE(along(), 200) << "after " << t << " s";
            EXPECT_LE(worst, 0.5f) << "drifted sideways by " << worst << " m over "
                                   << along() << " m";
        }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// As a player drives it: the throttle key alone down the free-drive level's long straight, in
// each steering mode the settings offer.
TEST(VehicleLine, theThrottleKeyAloneKeepsTheCarOnItsLineDownTheFreeDriveStraight) {
    for (const char* control : {"Dpad", "Gyro", "Steering"}) {
        SCOPED_TRACE(control);
        auto session = makeSession();
        vt::World& world = session->world();
        auto& settings = world.service<vt::Settings>();
        settings.set(game::keys::SelectedTask, 19);
        settings.set(game::keys::SelectedBus, 0);
        settings.set(game::keys::ControlType, std::string(control));
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        runSeconds(world, 9.5);  // through the countdown
        vt::Object* car = nullptr;
        for (auto* vc : world.findAll<vt::VehicleController>())
            if (vc->object().activeInHierarchy() && vc->object().compareTag("Player")) car = &vc->object();
        ASSERT_NE(car, nullptr);
        const vt::Vec3 start = car->transform().position();
        const vt::Vec3 ahead = car->transform().forward();
        const vt::Vec3 side = vt::cross(vt::Vec3::up(), ahead).normalized();
        world.service<vt::Input>().setKey("Up", true);
        float worst = 0;
        for (double t = 0; t < 20 && vt::dot(car->transform().position() - start, ahead) < 200; t += kFrame) {
            runSeconds(world, kFrame);
            worst = std::max(worst, std::fabs(vt::dot(car->transform().position() - start, side)));
        }
        EXPECT_GE(vt::dot(car->transform().position() - start, ahead), 200.0f);
        EXPECT_LE(worst, 0.5f) << "drifted sideways by " << worst << " m";
    }
}

}  // namespace
}  // namespace content::test
