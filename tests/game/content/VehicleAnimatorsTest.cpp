// The drivable vehicles' moving parts as a player sees them: the wheels' rims turn while the car
// drives and rest while it stands, and the steering wheel turns with the steering input.
#include <gtest/gtest.h>

#include "LevelDrive.hpp"
#include "platform/core/Object.hpp"
#include "platform/input/Input.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

constexpr int kHatch = 0;
constexpr int kRickshaw = 9;
constexpr int kBus = 7;

vt::Quat local(vt::World& world, const std::string& path) {
    vt::Object* o = world.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().localRotation() : vt::Quat{};
}

// From the countdown (the car held) into a drive with full throttle and full right lock.
TEST(VehicleAnimators, rimsTurnOnlyWhileTheCarMovesAndTheSteeringWheelFollowsTheInput) {
    for (int vehicle : {kHatch, kRickshaw, kBus}) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        LevelScene scene(0, vehicle);
        ASSERT_TRUE(scene.loaded);
        vt::World& world = scene.world;
        const std::string car = "/Vehicles/Vehicle" + std::to_string(vehicle);
        const std::string rim = car + "/WheelRL/Rim";
        const std::string steer = car + "/Body/SteerWheel";

        runSeconds(world, 2.0);  // held by the countdown
        const vt::Quat rimAtRest = local(world, rim);
        const vt::Quat steerAtRest = local(world, steer);
        runSeconds(world, 1.0);
        EXPECT_LT(vt::Quat::angle(rimAtRest, local(world, rim)), 0.01f) << "a standing car's rims turned";
        EXPECT_LT(vt::Quat::angle(steerAtRest, local(world, steer)), 0.5f) << "no input, yet the wheel turned";

        auto& input = world.service<vt::Input>();
        input.setAxisRaw("Vertical", 1);
        input.setAxisRaw("Horizontal", 1);
        runSeconds(world, 9.0);  // the rest of the countdown, then a few seconds' drive
        auto* vc = world.findPath(car)->getComponent<vt::VehicleController>();
        ASSERT_NE(vc, nullptr);
        ASSERT_GT(vc->speed, 5.0f);
        const vt::Quat before = local(world, rim);
        runSeconds(world, 0.1);
        // 720 degrees a second: 72 in a tenth, whatever the car's own roll of the tyre does.
        EXPECT_GT(vt::Quat::angle(before, local(world, rim)), 30.0f) << "the rims stood still while driving";
        EXPECT_GT(vt::Quat::angle(steerAtRest, local(world, steer)), 20.0f) << "the steering wheel did not turn";

        // Level 9's changes show another body, whose own wheel is then the one in sight: steered
        // the other way, it follows.
        const std::string model = car + "/ModelCar_1";
        const vt::Quat modelAtRest = local(world, model + "/SteerWheel");
        world.findPath(car + "/Body")->setActive(false);
        world.findPath(model)->setActive(true);
        input.setAxisRaw("Horizontal", -1);
        runSeconds(world, 1.0);
        EXPECT_GT(vt::Quat::angle(modelAtRest, local(world, model + "/SteerWheel")), 20.0f)
            << "the changed body's steering wheel did not turn";
    }
}

}  // namespace
}  // namespace content::test
