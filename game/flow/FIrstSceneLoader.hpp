#pragma once
// The boot scene's hand-over: after waitTime seconds the scene at build position 1 loads.
#include "platform/core/Behaviour.hpp"

namespace game {

class FIrstSceneLoader : public vt::Behaviour {
    VT_TYPE(FIrstSceneLoader)
public:
    float waitTime = 5;

    void start() override;
    void LoadScene();
};

}  // namespace game
