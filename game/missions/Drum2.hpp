#pragma once
// A prop that drops a copy of the scene's pickup barrel (the object tagged Pickup) at its drop
// point every five seconds, lying on its side.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Drum2 : public vt::Behaviour {
    VT_TYPE(Drum2)
public:
    vt::Handle<vt::Object> drum;          // stands at the drop point
    vt::Handle<vt::Object> DrumPosition;  // the object last copied

    void start() override;
    void update() override;

private:
    float next_spawn_time = 0;
    bool warned_ = false;
};

}  // namespace game
