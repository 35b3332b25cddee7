#pragma once
// A failure zone: each entry spends one of the vehicle's lives and puts the vehicle back on the
// respawn point; with no life left it ends the level and silences the engine.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class TruckGamePlay;

class LevelFail : public vt::Behaviour {
    VT_TYPE(LevelFail)
public:
    vt::Handle<TruckGamePlay> gamePlay;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
