#include "game/play/TruckControlSwich.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void TruckControlSwich::declare(vt::TypeDecl<TruckControlSwich>& d) {
    VT_FIELD(d, switchBTN, true);
    VT_FIELD(d, steeringWheel);
    VT_FIELD(d, arrowBTN);
    VT_FIELD(d, isSteering);
    VT_METHOD(d, changeController);
}
VT_DEFINE_TYPE(TruckControlSwich)

void TruckControlSwich::changeController() {
    isSteering = !isSteering;
    if (switchBTN) switchBTN->sprite = isSteering ? arrowBTN : steeringWheel;
}

}  // namespace game
