#pragma once
// A snapshot on demand: the flash overlay comes on and the game runs slow in two stages, a second
// of real time at 0.2 and a second at 0.1, then the overlay goes and time runs normally again.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class SnapShot : public vt::Behaviour {
    VT_TYPE(SnapShot)
public:
    static constexpr float kFirstScale = 0.2f;
    static constexpr float kSecondScale = 0.1f;
    static constexpr double kFirstWait = 0.2;   // scaled seconds: 1 s of real time at 0.2
    static constexpr double kSecondWait = 0.1;  // 1 s of real time at 0.1

    vt::Handle<vt::Object> SnapShotEffect;

    void start() override;

    void SnapShotOn();

    bool running() const { return running_; }

private:
    vt::Routine firstStage();
    vt::Routine secondStage();

    bool running_ = false;
};

}  // namespace game
