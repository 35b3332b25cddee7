#include "game/flow/StartGame.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void StartGame::declare(vt::TypeDecl<StartGame>& d) { VT_FIELD(d, MainMenu, true); }
VT_DEFINE_TYPE(StartGame)

void StartGame::start() {
    if (MainMenu) MainMenu->setActive(false);
    startRoutine(splash());
}

vt::Routine StartGame::splash() {
    co_await vt::wait(kSplashSeconds);
    if (MainMenu) MainMenu->setActive(true);
    object().setActive(false);
}

}  // namespace game
