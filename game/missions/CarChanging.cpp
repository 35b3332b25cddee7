/*
 * Changes a vehicle's visible body and wheels as it enters triggers tagged "Collider". Count
 * selects the step for each entry: 1 and 3 start a delayed swap, 2 and 4 only log. Each swap hides
 * the old body, shows the next, then hides the controller's present wheels and hands it the new
 * set.
 */
#include "game/missions/CarChanging.hpp"

#include "game/services/Show.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void CarChanging::declare(vt::TypeDecl<CarChanging>& d) {
    VT_FIELD(d, Count);
    VT_FIELD(d, ModelCar_1, true);
    VT_FIELD(d, ModelCar_2, true);
    VT_FIELD(d, FL1, true);
    VT_FIELD(d, FR1, true);
    VT_FIELD(d, RL1, true);
    VT_FIELD(d, RR1, true);
    VT_FIELD(d, FL2, true);
    VT_FIELD(d, FR2, true);
    VT_FIELD(d, RL2, true);
    VT_FIELD(d, RR2, true);
    VT_FIELD(d, MainParent, true);
    VT_FIELD(d, MainParentChasis, true);
    VT_METHOD(d, DisableWheels);
}
VT_DEFINE_TYPE(CarChanging)

void CarChanging::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Collider")) return;
    vt::Log::info("idr aya");
    switch (Count) {
        case 1: startRoutine(Case_1()); break;
        case 2: vt::Log::info("2nd Car,Case_2"); break;
        case 3: startRoutine(Case_3()); break;
        case 4: vt::Log::info("Case:4"); break;
        default: return;  // every later marker only logs
    }
    // Moves on at once and not when the routine ends, so a marker entered during the swap delay
    // runs the next case, not the same one twice. After four markers Count rests at 5.
    ++Count;
}

void CarChanging::DisableWheels() {
    vt::VehicleController* car = MainParent.get();
    if (!car) return;
    for (const auto* wheel : {&car->frontRightWheel, &car->frontLeftWheel, &car->rearLeftWheel, &car->rearRightWheel})
        show(*wheel, false);
}

vt::Routine CarChanging::Case_1() {
    co_await vt::wait(kSwapDelay);
    vt::Log::info("first Car,Case_1");
    show(MainParentChasis, false);
    show(ModelCar_1, true);
    // Finds the wheels through the controller's own fields, so it has to run before setWheelModels
    // gives the controller the new ones.
    DisableWheels();
    if (auto* car = MainParent.get()) car->setWheelModels(FL1, FR1, RL1, RR1);
}

vt::Routine CarChanging::Case_3() {
    co_await vt::wait(kSwapDelay);
    vt::Log::info("Case:3");
    // Relies on Case_1 having shown this body and hidden the starting one, which is not hidden
    // again here.
    show(ModelCar_1, false);
    show(ModelCar_2, true);
    DisableWheels();
    if (auto* car = MainParent.get()) car->setWheelModels(FL2, FR2, RL2, RR2);
}

}  // namespace game
