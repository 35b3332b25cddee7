/*
 * Turns RotationObj on once, at start, if its handle yields an object; the other two registered
 * fields take no part.
 */
#include "game/menus/AutoSelection.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void AutoSelection::declare(vt::TypeDecl<AutoSelection>& d) {
    VT_FIELD(d, RotationObj);
    VT_FIELD(d, CoinsImageOnOff);
    VT_FIELD(d, Count);
}
VT_DEFINE_TYPE(AutoSelection)

void AutoSelection::start() {
    if (vt::Object* o = RotationObj.get()) o->setActive(true);
}

}  // namespace game
