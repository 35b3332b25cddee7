#pragma once
// The HUD's control-switch button: a press swaps the on-screen steering between the arrow
// buttons and the steering wheel, and stores the choice for the next level. Its picture is the
// mode a press switches to; it follows a change made from the pause panel too.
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
    bool isSteering = true;  // run-time state: taken from the stored control type at start

    void start() override;
    void update() override;
    void changeController();

private:
    void showMode(int mode);
    int shownMode_ = -1;
};

}  // namespace game
