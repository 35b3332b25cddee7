#pragma once
// On each drivable vehicle: once armed, a collision with a traffic car fails the level.
#include "platform/core/Behaviour.hpp"

namespace game {

class AvoidFromTrafficScript : public vt::Behaviour {
    VT_TYPE(AvoidFromTrafficScript)
public:
    bool IsTrafficAvoidCheck = false;

    void onCollisionEnter(const vt::Collision& collision) override;
};

}  // namespace game
