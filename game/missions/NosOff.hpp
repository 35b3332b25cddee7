#pragma once
// A nitro-off zone: the nitro button cannot be pressed from here until the next bottle.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Button;
}

namespace game {

class NosOff : public vt::Behaviour {
    VT_TYPE(NosOff)
public:
    vt::Handle<vt::Button> NosButton;

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
