/*
 * Keeps the list of vehicles and passes the physics step callbacks on to the active ones: controls
 * first, then forces, then the after-step work. The constructor registers the system as a step
 * listener, and add, remove and the callbacks share one handle list.
 */
#include "platform/vehicle/detail/VehicleSystem.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

VehicleSystem::VehicleSystem(World& world) : world_(world) { world.service<Physics>().addStepListener(this); }

void VehicleSystem::add(VehicleController& v) {
    Handle<VehicleController> h(&v);
    if (std::find(vehicles_.begin(), vehicles_.end(), h) == vehicles_.end()) vehicles_.push_back(h);
}

void VehicleSystem::remove(VehicleController& v) {
    const HandleId id = v.handleId();
    // Handles that no longer resolve go out together with the given vehicle.
    std::erase_if(vehicles_, [&](const Handle<VehicleController>& h) { return h.id() == id || !h; });
}

template <class Fn>
void VehicleSystem::each(Fn&& fn) {
    // A snapshot: a vehicle may switch another off on the way (its boost effect's behaviours).
    std::vector<Handle<VehicleController>> list = vehicles_;
    // A handle is resolved only at its turn, so a vehicle disabled by an earlier one is skipped.
    for (auto& h : list)
        if (VehicleController* v = h.get(); v && v->isActiveAndEnabled()) fn(*v);
}

void VehicleSystem::beforeFixedUpdate(float) {
    each([](VehicleController& v) { v.readPlayerControls(); });
}
void VehicleSystem::beforeStep(float dt) {
    each([dt](VehicleController& v) { v.applyForces(dt); });
}
void VehicleSystem::afterStep(float dt) {
    each([dt](VehicleController& v) { v.afterStep(dt); });
}

}  // namespace vt
