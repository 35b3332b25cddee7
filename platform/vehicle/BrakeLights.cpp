/*
 * Compares the vehicle's two brake inputs with one threshold and sets the lamp object's active
 * state to match, once at start and again on each update, touching the object only when the state
 * differs.
 */
#include "platform/vehicle/BrakeLights.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

void BrakeLights::start() {
    if (!vehicle || !lights) Log::warning("BrakeLights on " + object().name() + ": no vehicle or no lights");
    show();
}

void BrakeLights::update() { show(); }

void BrakeLights::show() {
    if (!vehicle || !lights) return;
    // Strictly above: with the threshold at 0.05, an input of 0.05 stays dark.
    const bool braking = vehicle->brakeInput > threshold || vehicle->handbrakeInput > threshold;
    if (lights->activeSelf() != braking) lights->setActive(braking);
}

void BrakeLights::declare(TypeDecl<BrakeLights>& d) {
    VT_FIELD(d, vehicle);
    VT_FIELD(d, lights);
    VT_FIELD(d, threshold);
}
VT_DEFINE_TYPE(BrakeLights)

}  // namespace vt
