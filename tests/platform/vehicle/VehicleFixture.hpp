#pragma once
// A flat world and a base car on it, for the vehicle tests.
#include <string>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt::test {

inline Object& flatGround(World& w) {
    Object& g = w.createObject("Ground");
    g.addComponent<PlaneCollider>();
    return g;
}

// A 1200 kg car with the package's default tuning, facing +z.
inline VehicleController& baseCar(World& w, Vec3 at = {0, 0.6f, 0}, const std::string& name = "Car") {
    Object& car = w.createObject(name);
    car.setTag("Player");
    car.transform().setPosition(at);
    auto& box = car.addComponent<BoxCollider>();
    box.size = {1.8f, 0.6f, 4.2f};
    box.center = {0, 0.5f, 0};
    car.addComponent<Rigidbody>().mass = 1200;
    return car.addComponent<VehicleController>();
}

inline void run(World& w, float seconds) {
    const int n = int(seconds / 0.02f + 0.5f);
    for (int i = 0; i < n; ++i) w.step(0.02);
}

}  // namespace vt::test
