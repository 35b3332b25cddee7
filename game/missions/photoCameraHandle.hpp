#pragma once
// The photo camera of one photo point: once switched on it keeps turned towards the vehicle it
// was given (with reduced motion it aims once and holds still) and fires its flash a moment later.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class photoCameraHandle : public vt::Behaviour {
    VT_TYPE(photoCameraHandle)
public:
    static constexpr double kFlashDelay = 0.2;  // scaled seconds after the camera comes on

    vt::Handle<vt::Object> playertrans;  // filled in by the photo point
    vt::Handle<vt::Object> flash;        // inactive until the capture

    void start() override;
    void update() override;

    void Captured();

private:
    bool steady_ = false;
};

}  // namespace game
