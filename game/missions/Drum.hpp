#pragma once
// A barrel that bursts when the player touches it: its first child is the burst.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Drum : public vt::Behaviour {
    VT_TYPE(Drum)
public:
    static constexpr double kGoneAfter = 2.0;  // seconds
    vt::Handle<vt::Object> DestroyThings;

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
