#pragma once
// The main menu's opening splash: the menu panel stays hidden for the splash's 10 s, then shows
// and the splash hides itself. When the panel is already hidden as the splash starts (the menu
// opened on another screen), the splash goes at once and leaves the panel as it is. A key, a
// click or a touch during the splash ends it early, as it is let go: a player who has seen it
// once need not wait.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class StartGame : public vt::Behaviour {
    VT_TYPE(StartGame)
public:
    static constexpr double kSplashSeconds = 10;

    vt::Handle<vt::Object> MainMenu;  // the panel held back during the splash

    void start() override;
    void update() override;

private:
    vt::Routine splash();
    void end();
    bool cutShort_ = false;
};

}  // namespace game
