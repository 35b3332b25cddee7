#include "game/cameras/CameraON.hpp"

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
    if (CameraOnOff) CameraOnOff->setActive(true);
    startRoutine(CameraSlomo());
}

vt::Routine CameraON::CameraSlomo() {
    if (TransparentCar) TransparentCar->setActive(false);
    world().setTimeScale(kSlowMotion);
    co_await vt::wait(kSeconds);
    if (CameraOnOff) CameraOnOff->setActive(false);
    world().setTimeScale(1);
}

}  // namespace game
