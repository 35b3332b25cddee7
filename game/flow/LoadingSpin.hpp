#pragma once
// The sliding loading indicator that the menus switch on when a level is chosen: every interval
// it moves right by speed, and once its local x reaches 0 it loads the gameplay scene. So its
// start position sets how long the loading screen shows.
#include "platform/core/Behaviour.hpp"

namespace game {

class LoadingSpin : public vt::Behaviour {
    VT_TYPE(LoadingSpin)
public:
    static constexpr const char* kGameplayScene = "GamePlayVortrel";

    float interval = 0.5f;  // seconds between steps
    float speed = 10;       // local units to the right per step
    float waitTime = 0;     // seconds since the last step

    void update() override;

private:
    bool loading_ = false;
};

}  // namespace game
