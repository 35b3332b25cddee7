/*
 * Lets a player on foot get into and out of a listed farm vehicle, moving the tag, controls and
 * camera between the two. A repeating check keeps selectedVehicle and the get-in button in step
 * with what is in reach. VehicleSelection turns that choice into a driven vehicle, and
 * VehicleDisSelection undoes it. isDudeDriver_ tells the two states apart: it stops the check
 * while driving and blocks getting out while on foot. handOver makes the switch on the vehicle
 * itself and records it in driven_.
 */
#include "game/missions/FarmerController.hpp"

#include "game/services/Show.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void FarmerController::declare(vt::TypeDecl<FarmerController>& d) {
    VT_FIELD(d, vehicles, true);
    VT_FIELD(d, HarvestIcon);
    VT_FIELD(d, TractorIcon);
    VT_FIELD(d, TractorTralliIcon);
    VT_FIELD(d, selectedVehicle);
    VT_FIELD(d, Maincamera, true);
    VT_FIELD(d, Dude, true);
    VT_FIELD(d, minDistanceFromVehicle);
    VT_FIELD(d, SelectButton, true);
    VT_FIELD(d, DisSelectButton, true);
    VT_FIELD(d, DriveController, true);
    VT_FIELD(d, JoyStick, true);
    VT_FIELD(d, TractorTralliMan);
    VT_FIELD(d, HarvestMan);
    VT_FIELD(d, TractorMan);
    VT_FIELD(d, TractorFuel);
    VT_FIELD(d, ThresherFuel);
    VT_FIELD(d, TractorTralliFuel);
    VT_FIELD(d, isTractorTralli);
    VT_FIELD(d, isTractor);
    VT_FIELD(d, isThresher);
    VT_METHOD(d, VehicleUpdate);
    VT_METHOD(d, VehicleSelection);
    VT_METHOD(d, VehicleDisSelection);
}
VT_DEFINE_TYPE(FarmerController)

void FarmerController::start() {
    isTractorTralli = isTractor = isThresher = false;
    for (auto* o : {&HarvestIcon, &TractorIcon, &TractorTralliIcon, &TractorTralliMan, &HarvestMan, &TractorMan,
                    &TractorFuel, &ThresherFuel, &TractorTralliFuel})
        show(*o, false);
    show(SelectButton, false);
    show(DisSelectButton, false);
    show(DriveController, false);
    show(JoyStick, true);
    // Parked farm vehicles wait without the player's tag and deaf to the controls the walker uses.
    for (auto& v : vehicles)
        if (v) handOver(*v, false);
    parkOtherPlayers();
    Init();
}

void FarmerController::Init() {
    selectedVehicle.reset();
    show(Maincamera, false);
    show(Dude, true);
    // First check after one second, then one each second, so the get-in button can lag behind the
    // walker by up to a second.
    invokeRepeating("VehicleUpdate", 1.0, 1.0);
}

void FarmerController::parkOtherPlayers() {
    for (vt::Object* o : world().findAllWithTag("Player")) {
        // Only tagged objects with a vehicle controller are switched off; the walker and anything
        // else tagged Player stay on.
        if (o == Dude.get() || !o->getComponent<vt::VehicleController>()) continue;
        bool farm = false;
        for (auto& v : vehicles) farm = farm || v.get() == o;
        if (farm) continue;
        vt::Log::info("FarmerController: " + o->path() + " waits out this level; the walker is the player");
        o->setActive(false);
    }
}

void FarmerController::VehicleUpdate() { CalculateDistance(); }

void FarmerController::CalculateDistance() {
    // While driving, selectedVehicle must keep naming the driven vehicle, because
    // VehicleDisSelection takes the exit point from it. A scan now could clear it or pick another.
    if (isDudeDriver_) return;
    const vt::Vec3 at = transform().position();
    for (auto& v : vehicles) {
        if (!v) continue;
        // The first vehicle in list order within reach wins, not the nearest. With a limit of 10,
        // entry 0 at 9 m is chosen over entry 1 at 3 m, and exactly 10 m still counts.
        if (vt::distance(v->transform().position(), at) <= minDistanceFromVehicle) {
            selectedVehicle = v;
            show(SelectButton, true);
            return;
        }
        // Clears the choice for each vehicle out of reach; a later one in reach sets it again
        // before the scan returns.
        selectedVehicle.reset();
        show(SelectButton, false);
    }
}

void FarmerController::VehicleSelection() {
    vt::Object* vehicle = selectedVehicle.get();
    if (!vehicle) {
        // The vehicle went between the reach test and the press. Hiding the walker now would
        // leave the player with nothing to walk or drive: stay on foot.
        vt::Log::info("No Vehicle Selected ........");
        show(SelectButton, false);
        return;
    }
    show(DriveController, true);
    show(SelectButton, false);
    show(DisSelectButton, true);
    show(JoyStick, false);
    // Stays -1 for a vehicle that is not in the list; the switch then shows no icon, driver or
    // fuel, but the vehicle is still handed over. A vehicle listed twice takes its last index.
    int index = -1;
    for (std::size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i].get() == vehicle) index = int(i);
    vt::Log::info("vehicle at index " + std::to_string(index));
    isDudeDriver_ = true;
    // The cases depend on the order of the vehicles list, so reordering it in the scene changes
    // which icon, driver and fuel display appear.
    switch (index) {
        case 0:
            show(TractorTralliIcon, true);
            show(TractorTralliMan, true);
            show(TractorTralliFuel, true);
            isTractorTralli = true;
            break;
        case 1:
            show(HarvestIcon, true);
            show(HarvestMan, true);
            show(ThresherFuel, true);
            isThresher = true;
            break;
        case 2:
            show(TractorIcon, true);
            show(TractorMan, true);
            show(TractorFuel, true);
            isTractor = true;
            break;
        default: break;
    }
    show(Maincamera, true);
    // The walker goes first, so nothing looking for the player's tag finds it any more.
    show(Dude, false);
    handOver(*vehicle, true);
}

void FarmerController::VehicleDisSelection() {
    // On foot, selectedVehicle may name a vehicle that is merely in reach; without this check a
    // stray press would move the walker to its exit point.
    if (!isDudeDriver_) {
        vt::Log::warning("FarmerController: get out pressed while on foot, ignored");
        return;
    }
    vt::Object* vehicle = selectedVehicle.get();
    // Null when the vehicle is gone or has no children; both cases take the fallback branch below.
    vt::Object* exit = vehicle && !vehicle->children().empty() ? vehicle->children().front() : nullptr;
    show(Maincamera, false);
    show(Dude, true);
    if (Dude && exit) {
        // The walker stands at the exit point but faces the way the vehicle does, whatever the
        // exit's own rotation.
        Dude->transform().setPositionAndRotation(exit->transform().position(), vehicle->transform().rotation());
        // Clears any speed the body still had, so the walker does not slide away from the exit.
        if (auto* body = Dude->getComponent<vt::Rigidbody>()) body->setVelocity({});
        vt::Log::info(" selectedVehicle " + vehicle->name() + " getoutpos " + exit->name());
    } else {
        // The vehicle is gone: the walker stands up where it got in.
        vt::Log::warning("FarmerController: the vehicle driven has no exit point; the walker stays where it got in");
    }
    // Uses driven_, set when the controls were handed over, so the vehicle gives them back even if
    // selectedVehicle no longer names it. The call also empties driven_.
    if (vt::Object* driven = driven_.get()) handOver(*driven, false);
    isDudeDriver_ = false;
    show(DisSelectButton, false);
    show(DriveController, false);
    show(JoyStick, true);
    for (auto* o : {&HarvestIcon, &TractorIcon, &TractorTralliIcon, &TractorTralliMan, &HarvestMan, &TractorMan})
        if (*o && (*o)->activeSelf()) (*o)->setActive(false);
    isTractorTralli = isTractor = isThresher = false;
    show(TractorFuel, false);
    show(ThresherFuel, false);
    show(TractorTralliFuel, false);
}

void FarmerController::handOver(vt::Object& vehicle, bool driving) {
    vehicle.setTag(driving ? "Player" : "Untagged");
    // A vehicle without a controller still changes tag and is recorded in driven_; it just gets no
    // input changes and no camera target.
    if (auto* car = vehicle.getComponent<vt::VehicleController>()) {
        car->isPlayerControlled = driving;
        if (!driving) {
            // Left with the handbrake on, so it does not roll on with the last pedal held.
            car->throttleInput = car->brakeInput = car->steerInput = 0;
            car->handbrakeInput = 1;
            car->nitroHeld = false;
            car->boostInput = 1;
        }
        if (driving && Maincamera) {
            auto* rig = Maincamera->getComponent<vt::VehicleCamera>();
            // The camera rig may sit on the Maincamera object itself or on one of its children.
            if (!rig) rig = Maincamera->getComponentInChildren<vt::VehicleCamera>();
            if (rig) {
                // The target has to be set before the snap, so that the snap works from the new
                // vehicle.
                rig->target = car;
                rig->snap();
            }
        }
    }
    // Start hands over every vehicle with driving false, which leaves this handle empty until the
    // walker gets in.
    driven_ = driving ? vehicle.handle() : vt::Handle<vt::Object>{};
}

}  // namespace game
