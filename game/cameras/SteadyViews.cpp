/*
 * Copies the reduced-motion preset to the vehicle camera on the same object once, at start;
 * nothing here passes on a preset changed later.
 */
#include "game/cameras/SteadyViews.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/VehicleCamera.hpp"

namespace game {

void SteadyViews::declare(vt::TypeDecl<SteadyViews>&) {}
VT_DEFINE_TYPE(SteadyViews)

void SteadyViews::start() {
    auto* rig = getComponent<vt::VehicleCamera>();
    // Without a rig there is nothing to set, so the warning gives the object's path.
    if (!rig) {
        vt::Log::warning("SteadyViews on " + object().path() + ": no VehicleCamera beside it");
        return;
    }
    rig->steadyView = accessibility::isOn(world(), accessibility::ReducedMotion);
}

}  // namespace game
