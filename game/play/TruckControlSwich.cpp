#include "game/play/TruckControlSwich.hpp"

#include "game/play/ControlMode.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void TruckControlSwich::declare(vt::TypeDecl<TruckControlSwich>& d) {
    VT_FIELD(d, switchBTN, true);
    VT_FIELD(d, steeringWheel);
    VT_FIELD(d, arrowBTN);
    VT_FIELD(d, isSteering);
    VT_METHOD(d, changeController);
}
VT_DEFINE_TYPE(TruckControlSwich)

void TruckControlSwich::start() {
    showMode(control::modeOf(world().service<vt::Settings>().get(keys::ControlType)));
}

// The pause panel's steering buttons set the mode without a word to the HUD.
void TruckControlSwich::update() {
    if (vt::VehicleController::mobileControlMode != shownMode_) showMode(vt::VehicleController::mobileControlMode);
}

void TruckControlSwich::showMode(int mode) {
    shownMode_ = mode;
    isSteering = mode == control::kWheel;
    if (switchBTN) switchBTN->sprite = isSteering ? arrowBTN : steeringWheel;
}

// Tilt counts as not steering: a press from it brings the wheel up.
void TruckControlSwich::changeController() {
    const int mode = isSteering ? control::kButtons : control::kWheel;
    vt::VehicleController::mobileControlMode = mode;
    world().service<vt::Settings>().set(keys::ControlType, control::storedFor(mode));
    showMode(mode);
}

}  // namespace game
