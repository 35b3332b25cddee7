/*
 * Slows time for the player's pass through a trigger volume. start() looks up the cheer player,
 * vehicle and camera that onTriggerEnter uses, and onTriggerExit undoes the changes and destroys
 * the object, so one pass uses it up.
 */
#include "game/sound/TriggerToPlaySound.hpp"

#include "game/services/Accessibility.hpp"
#include "game/services/Show.hpp"
#include "game/sound/HappySoundScript.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void TriggerToPlaySound::declare(vt::TypeDecl<TriggerToPlaySound>& d) {
    VT_FIELD(d, happy);
    VT_FIELD(d, carController);
    VT_FIELD(d, SlowMotionCamera);
    VT_FIELD(d, RCC_Camera);
}
VT_DEFINE_TYPE(TriggerToPlaySound)

void TriggerToPlaySound::start() {
    happy = world().findFirst<HappySoundScript>();
    carController = world().findFirst<vt::VehicleController>();
    if (!RCC_Camera) RCC_Camera = world().findWithTag("RCC_Camera");
}

void TriggerToPlaySound::update() {
    // The vehicle may appear after start(), so the search repeats while the handle is empty.
    if (!carController) carController = world().findFirst<vt::VehicleController>();
}

void TriggerToPlaySound::onTriggerEnter(vt::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (carController && carController->boostInput > 1.0f && happy) happy->PlayHappySound();
    if (!accessibility::isOn(world(), accessibility::ReducedMotion)) {
        show(RCC_Camera, false);
        show(SlowMotionCamera, true);
    }
    world().setTimeScale(0.3f);
}

void TriggerToPlaySound::onTriggerExit(vt::Collider& other) {
    if (!other.compareTag("Player")) return;
    // Not tied to the reduced-motion setting, so the cameras are restored even if it changed while
    // the player was inside.
    show(RCC_Camera, true);
    show(SlowMotionCamera, false);
    world().setTimeScale(1);
    world().destroy(object());
}

}  // namespace game
