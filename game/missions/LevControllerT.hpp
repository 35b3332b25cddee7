#pragma once
// The race finish line: the first of the player and the rival (tagged "RacerCollider") to arrive
// decides the race, and every later arrival is ignored.
#include "platform/core/Behaviour.hpp"

namespace game {

class LevControllerT : public vt::Behaviour {
    VT_TYPE(LevControllerT)
public:
    bool EnemyWin = false;
    bool PlayerWin = false;

    void onTriggerEnter(vt::Collider& other) override;

private:
    void decide(const char* message);
};

}  // namespace game
