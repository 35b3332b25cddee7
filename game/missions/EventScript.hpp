#pragma once
// Shows an object when its editor event (an animation event or a button) fires.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class EventScript : public vt::Behaviour {
    VT_TYPE(EventScript)
public:
    vt::Handle<vt::Object> HumanBody;

    void EventOccure();
};

}  // namespace game
