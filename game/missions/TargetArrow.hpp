#pragma once
// An arrow that floats over the player and turns towards what to drive for next: the live
// checkpoint, the next target or photo point, the criminal, or the finish. It hides when that is
// within reach, when there is nothing to drive for and once the level is over.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class TruckGamePlay;

class TargetArrow : public vt::Behaviour {
    VT_TYPE(TargetArrow)
public:
    vt::Handle<vt::Object> arrow;  // the drawn arrow, a child pointing along its forward axis
    float height = 4.0f;           // metres over the player's origin
    float hideWithin = 8.0f;       // metres on the ground from the target
    // Behaviours whose active objects are targets, most wanted first.
    std::vector<std::string> targetTypes{"CheckPointController", "ObjectController", "PhotoController",
                                         "EnemyScript", "FinishPoint", "FinishPointShark", "DestinationManager"};

    void start() override;
    void lateUpdate() override;

    vt::Object* target() const { return target_.get(); }

private:
    vt::Object* findTarget();
    void show(bool on);

    vt::Handle<vt::Object> player_;
    vt::Handle<vt::Object> target_;
    vt::Handle<TruckGamePlay> gameplay_;
    int searchIn_ = 0;
};

}  // namespace game
