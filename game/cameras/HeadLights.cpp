/*
 * Each press writes one log line and points the vehicle handle at the first VehicleController
 * found in the world.
 */
#include "game/cameras/HeadLights.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void HeadLights::declare(vt::TypeDecl<HeadLights>& d) { VT_METHOD(d, lightIsOn); }
VT_DEFINE_TYPE(HeadLights)

void HeadLights::lightIsOn() {
    vt::Log::info("Light is On");
    vehicle_ = world().findFirst<vt::VehicleController>();
}

}  // namespace game
