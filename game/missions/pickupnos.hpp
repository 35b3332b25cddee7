#pragma once
// A nitro bottle: spins in place; driving through it fills the nitro gauge and makes the nitro
// button pressable. It does not come back.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Image;
}

namespace game {

class pickupnos : public vt::Behaviour {
    VT_TYPE(pickupnos)
public:
    vt::Handle<vt::Image> nosbutton;  // unused: the button is looked up by tag
    vt::Vec3 rotationDirection;       // degrees a second about its own axes

    void update() override;
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
