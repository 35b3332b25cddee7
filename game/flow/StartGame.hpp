#pragma once
// The main menu's opening splash: the menu panel stays hidden for the splash's 10 s, then shows
// and the splash hides itself. When the panel is already hidden as the splash starts (the menu
// opened on another screen), the splash goes at once and leaves the panel as it is. Nothing
// pressed during the splash shortens it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class StartGame : public vt::Behaviour {
    VT_TYPE(StartGame)
public:
    static constexpr double kSplashSeconds = 10;

    vt::Handle<vt::Object> MainMenu;  // the panel held back during the splash

    void start() override;

private:
    vt::Routine splash();
    void end();
};

}  // namespace game
