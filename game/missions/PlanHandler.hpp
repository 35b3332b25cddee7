#pragma once
// Starts a flying object (the plane over the bay) along its path when the player drives in.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class PlanHandler : public vt::Behaviour {
    VT_TYPE(PlanHandler)
public:
    vt::Handle<vt::Object> Plan;  // carries a path follower, disabled until this fires

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
