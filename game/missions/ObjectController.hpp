#pragma once
// One target of an object-collection chain: the player reaching it ticks, switches on the next
// target (or completes the level on the final one) and raises the counter; the target goes 0.3 s
// later.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {
class ObjectsHander;
}

namespace game {

class ObjectController : public vt::Behaviour {
    VT_TYPE(ObjectController)
public:
    static constexpr double kGoneAfter = 0.3;     // seconds
    vt::Handle<vt::Object> NextObject;            // needed unless isFinalObj
    vt::Handle<vt::Object> TruckGamePlayHandler;  // carries the gameplay controller; needed when isFinalObj
    bool isFinalObj = false;
    vt::Handle<ObjectsHander> objHandler;
    vt::Handle<vt::AudioSource> Tick;  // sounds when its object is switched on

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

    bool reached() const { return reached_; }

private:
    bool reached_ = false;
};

}  // namespace game
