#pragma once
// The boot scene's hand-over: waitTime seconds after the boot scene starts, the scene at build
// position 1 loads.
#include "platform/core/Behaviour.hpp"

namespace game {

class FIrstSceneLoader : public vt::Behaviour {
    VT_TYPE(FIrstSceneLoader)
public:
    static constexpr int kNextScene = 1;  // build position of the scene after the boot scene

    float waitTime = 5;

    void start() override;
    void LoadScene();

private:
    bool loading_ = false;
};

}  // namespace game
