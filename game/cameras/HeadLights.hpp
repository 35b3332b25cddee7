#pragma once
// A headlight switch bound in the editor; it only reports that it was pressed.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class VehicleController;
}

namespace game {

class HeadLights : public vt::Behaviour {
    VT_TYPE(HeadLights)
public:
    void lightIsOn();

private:
    vt::Handle<vt::VehicleController> vehicle_;  // looked up on each press; nothing reads it
};

}  // namespace game
