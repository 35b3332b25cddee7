#pragma once
// Moves its object along a list of points at a speed while enabled (a scene keeps it disabled
// until something switches it on), optionally looping back to the first point.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class PathFollower : public Behaviour {
    VT_TYPE(PathFollower)
public:
    std::vector<Handle<Object>> waypoints;  // followed where they are now; else `points`
    std::vector<Vec3> points;               // world positions
    float speed = 5;                        // metres a second
    bool loop = false;
    bool faceDirection = true;              // turns the object along its way

    int currentIndex() const { return index_; }
    bool finished() const { return finished_; }
    void restart() {
        index_ = 0;
        finished_ = false;
    }

    void update() override;

private:
    std::size_t count() const;
    Vec3 point(std::size_t i) const;
    int index_ = 0;
    bool finished_ = false;
};

}  // namespace vt
