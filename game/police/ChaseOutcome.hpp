#pragma once
// What follows a chase screen: switched on with the arrest scene or the time's-up screen, it
// sends the gameplay controller its message ("JeepGameCompleted" or "GameOver") after a delay,
// so the screen is seen before the level's own panel opens.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class ChaseOutcome : public vt::Behaviour {
    VT_TYPE(ChaseOutcome)
public:
    vt::Handle<vt::Object> gameplay;
    std::string message;
    float delay = 0;  // scaled seconds

    void onEnable() override;
    void Send();
};

}  // namespace game
