/*
 * A Player collider entering the trigger starts a routine that slows the world, waits, then
 * switches the camera object off and sets the time scale to 1. Each entry reads the reduced-motion
 * setting into cutAway_, which the routine shares.
 */
#include "game/cameras/CameraON.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void CameraON::declare(vt::TypeDecl<CameraON>& d) {
    VT_FIELD(d, CameraOnOff);
    VT_FIELD(d, TransparentCar);
}
VT_DEFINE_TYPE(CameraON)

void CameraON::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    cutAway_ = !accessibility::isOn(world(), accessibility::ReducedMotion);
    if (CameraOnOff && cutAway_) CameraOnOff->setActive(true);
    startRoutine(CameraSlomo());
}

vt::Routine CameraON::CameraSlomo() {
    // Without the cut-away the car stays in the driving view, so it stays shown.
    if (TransparentCar && cutAway_) TransparentCar->setActive(false);
    world().setTimeScale(kSlowMotion);
    // The wait runs on scaled time, so at half speed it lasts 2.6 real seconds.
    co_await vt::wait(kSeconds);
    if (CameraOnOff) CameraOnOff->setActive(false);
    world().setTimeScale(1);
}

}  // namespace game
