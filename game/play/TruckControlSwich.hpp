#pragma once
// Flips the control-switch button between its steering-wheel and arrow pictures.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Image;
}

namespace game {

class TruckControlSwich : public vt::Behaviour {
    VT_TYPE(TruckControlSwich)
public:
    vt::Handle<vt::Image> switchBTN;
    std::string steeringWheel;  // sprite names
    std::string arrowBTN;
    bool isSteering = true;

    // The picture only; the control mode is set by the gameplay controller's handlers.
    void changeController();
};

}  // namespace game
