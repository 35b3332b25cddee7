#include "game/play/AutoThrottle.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

// Early in each step, right after the controls are read: what holds a car later in the step (the
// countdown, a finish line, an arrest) still has the last word.
void AutoThrottle::declare(vt::TypeDecl<AutoThrottle>& d) { d.executionOrder(-400); }
VT_DEFINE_TYPE(AutoThrottle)

void AutoThrottle::start() { on_ = accessibility::isOn(world(), accessibility::AutoAccelerate); }

void AutoThrottle::fixedUpdate() {
    if (!on_) return;
    if (time().unscaledTime - lookedUp_ >= 1.0) {
        lookedUp_ = time().unscaledTime;
        cars_.clear();
        for (vt::VehicleController* v : world().findAll<vt::VehicleController>()) cars_.emplace_back(v);
    }
    for (const auto& h : cars_) {
        vt::VehicleController* car = h.get();
        if (!car || !car->isActiveAndEnabled() || !car->isPlayerControlled || !car->canControl) continue;
        if (car->brakeInput <= 0 && car->handbrakeInput <= 0) car->throttleInput = 1;
    }
}

}  // namespace game
