#include "game/cameras/WheelRotation.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void WheelRotation::declare(vt::TypeDecl<WheelRotation>& d) { VT_FIELD(d, Speed); }
VT_DEFINE_TYPE(WheelRotation)

// The first vehicle of the scene drives the wheel, whatever the editor set.
void WheelRotation::start() { Speed = world().findFirst<vt::VehicleController>(); }

void WheelRotation::update() {
    const vt::VehicleController* vehicle = Speed.get();
    if (!vehicle || vehicle->speed < kMovingFrom) return;
    transform().rotate(vt::Vec3{kDegreesPerSecond * time().deltaTime(), 0, 0});
}

}  // namespace game
