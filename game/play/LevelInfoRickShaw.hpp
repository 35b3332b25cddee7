#pragma once
// The level record on each level object: where the vehicle starts and the level's time limit.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class LevelInfoRickShaw : public vt::Behaviour {
    VT_TYPE(LevelInfoRickShaw)
public:
    vt::Handle<vt::Object> RickShawPosition;  // start point: position and rotation
    int LevelTime = 0;                          // time limit, seconds
};

}  // namespace game
