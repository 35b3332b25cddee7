#include "game/play/TruckControlSwich.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void TruckControlSwich::declare(vt::TypeDecl<TruckControlSwich>& d) {
    d.field("switchBTN", &TruckControlSwich::switchBTN, true);
    d.field("steeringWheel", &TruckControlSwich::steeringWheel);
    d.field("arrowBTN", &TruckControlSwich::arrowBTN);
    d.field("isSteering", &TruckControlSwich::isSteering);
    d.method("changeController", &TruckControlSwich::changeController);
}
VT_DEFINE_TYPE(TruckControlSwich)

void TruckControlSwich::changeController() {
    isSteering = !isSteering;
    if (switchBTN) switchBTN->sprite = isSteering ? arrowBTN : steeringWheel;
}

}  // namespace game
