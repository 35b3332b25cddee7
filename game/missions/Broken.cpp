/*
 * Swaps the pressed object for a copy of its template at the same position and rotation. With no
 * template it logs a warning and leaves the object in place, so a press never removes it without a
 * replacement.
 */
#include "game/missions/Broken.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void Broken::declare(vt::TypeDecl<Broken>& d) { VT_FIELD(d, Destruction_Thing, true); }
VT_DEFINE_TYPE(Broken)

void Broken::onPressed() {
    if (!Destruction_Thing) {
        vt::Log::warning("Broken on " + object().path() + ": no Destruction_Thing to swap in");
        return;
    }
    vt::Object& copy =
        world().instantiate(*Destruction_Thing, transform().position(), transform().rotation());
    copy.setActive(true);
    world().destroy(object());
}

}  // namespace game
