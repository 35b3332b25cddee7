#pragma once
// Generic menu buttons whose argument is set on the button: open a link, go to a scene, quit.
#include <string>

#include "platform/core/Behaviour.hpp"

namespace game {

class SocailManager : public vt::Behaviour {
    VT_TYPE(SocailManager)
public:
    // Through the application's link policy: https only, never a shell.
    void openThisLink(std::string link);
    void gotoLevel(std::string levelName);
    void quitGame();
};

}  // namespace game
