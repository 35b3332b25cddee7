#pragma once
// A navigation agent: moves its object towards a destination over the ground (the physics
// ground below it) at a speed, turning towards where it goes, until stopped.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class NavAgent : public Behaviour {
    VT_TYPE(NavAgent)
public:
    float speed = 3.5f;           // metres a second
    float angularSpeed = 240;     // degrees a second
    float stoppingDistance = 0;   // metres short of the destination
    float baseOffset = 0;         // height of the object above the ground
    bool isStopped = false;

    void setDestination(Vec3 d) {
        destination_ = d;
        hasDestination_ = true;
        isStopped = false;
    }
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_; }
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    void Stop() { stop(); }  // by name, from bindings
    float remainingDistance() const;

    void update() override;

private:
    Vec3 destination_{};
    bool hasDestination_ = false;
};

}  // namespace vt
