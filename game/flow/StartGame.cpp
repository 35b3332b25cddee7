#include "game/flow/StartGame.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void StartGame::declare(vt::TypeDecl<StartGame>& d) { VT_FIELD(d, MainMenu, true); }
VT_DEFINE_TYPE(StartGame)

void StartGame::start() {
    // A menu that opened straight onto another screen (back from a level's Next) has no panel
    // to hold back; showing it after the splash would lay it over that screen.
    if (MainMenu && !MainMenu->activeSelf()) {
        object().setActive(false);
        return;
    }
    if (MainMenu) MainMenu->setActive(false);
    startRoutine(splash());
}

vt::Routine StartGame::splash() {
    co_await vt::wait(kSplashSeconds);
    end();
}

void StartGame::update() {
    // The menu comes up only once the press that cut the splash short is over: a key still
    // held as the panel appears would press its buttons (Escape the exit, Return the focus).
    const vt::Input* input = world().findService<vt::Input>();
    if (!input) return;
    const bool pressing = input->anyKey() || input->touchCount() > 0 || !input->navigationPresses().empty();
    if (input->anyKeyDown() || pressing) cutShort_ = true;
    if (cutShort_ && !pressing) end();
}

void StartGame::end() {
    if (MainMenu) MainMenu->setActive(true);
    object().setActive(false);
}

}  // namespace game
