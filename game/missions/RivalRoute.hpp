#pragma once
// Leads the rival's AI driver round the race line. The driver drives for `Aim`, which this keeps
// towards the line's next point, a lane to the right of it, moving on as the car comes near or
// passes it.
// The rival waits for the start and stops when the level is over.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class CarAI;
}

namespace game {

class TruckGamePlay;

class RivalRoute : public vt::Behaviour {
    VT_TYPE(RivalRoute)
public:
    vt::Handle<vt::Object> Line;  // its children are the line's points, in driving order
    vt::Handle<vt::Object> Aim;   // what the AI driver on this object drives for
    float lane = 0;               // metres to the right of the line
    float reachDistance = 14;     // metres: nearer than this, the next point is taken
    float aimDistance = 60;       // metres: how far ahead the aim is put

    // Index of the point it drives for; the number of points once past the last.
    int nextPoint() const { return next_; }

    void start() override;
    void fixedUpdate() override;

private:
    void place(const vt::Object& point, bool last);
    void hold(bool racing);
    vt::Handle<vt::CarAI> driver_;
    vt::Handle<TruckGamePlay> gameplay_;
    int next_ = 0;
};

}  // namespace game
