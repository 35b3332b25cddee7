#pragma once
// The same worlds built on Bullet directly, as the yardstick for our physics step.
#include <memory>

namespace bench {

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    // Static box triggers of 1 m at x = 5 + 1.1 i.
    void addTriggerRow(int count);
    // A body without gravity crossing them at 30 m/s along x.
    void addCrossingBody();
    // Dynamic boxes dropped on a ground plane in a grid, and optionally a raycast car.
    void addGround();
    void addFallingBoxes(int count);
    void addCar();
    // One step of 0.02 s, then a walk over the contact manifolds as an event pass would do.
    void step();
    // Puts the crossing body back at the start once it is past x (as the growth runs do).
    void wrapCrossingBody(float pastX);
    int touchingPairs() const { return touching_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int touching_ = 0;
};

}  // namespace bench
