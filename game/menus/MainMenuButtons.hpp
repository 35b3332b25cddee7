#pragma once
// Keeps the main menu's rating dialog closed until something opens it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MainMenuButtons : public vt::Behaviour {
    VT_TYPE(MainMenuButtons)
public:
    vt::Handle<vt::Object> RateusDialogue;  // or the object named "RateUsDialogue"

    void start() override;
    void CloseRateUs();
};

}  // namespace game
