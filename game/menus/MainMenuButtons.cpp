/*
 * Hides the rating dialog when the menu starts and again whenever CloseRateUs is called.
 */
#include "game/menus/MainMenuButtons.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void MainMenuButtons::declare(vt::TypeDecl<MainMenuButtons>& d) {
    VT_FIELD(d, RateusDialogue);
    VT_METHOD(d, CloseRateUs);
}
VT_DEFINE_TYPE(MainMenuButtons)

void MainMenuButtons::start() {
    // A handle already set wins; if the lookup also finds nothing, CloseRateUs simply does
    // nothing.
    if (!RateusDialogue)
        if (vt::Object* o = world().find("RateUsDialogue")) RateusDialogue = o;
    CloseRateUs();
}

void MainMenuButtons::CloseRateUs() {
    if (vt::Object* o = RateusDialogue.get()) o->setActive(false);
}

}  // namespace game
