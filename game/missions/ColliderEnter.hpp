#pragma once
// Swaps a model through three versions, one per entry; the third stays.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class ColliderEnter : public vt::Behaviour {
    VT_TYPE(ColliderEnter)
public:
    vt::Handle<vt::Object> Car1, Car1Tyres, Car2, Car2Tyres, Car3, Car3Tyres;
    int Count = 0;  // the stage reached

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
