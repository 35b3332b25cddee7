/*
 * EventOccure is declared so that it can be called by name; it switches the target on, never off,
 * and ignores an empty target.
 */
#include "game/missions/EventScript.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void EventScript::declare(vt::TypeDecl<EventScript>& d) {
    VT_FIELD(d, HumanBody, true);
    VT_METHOD(d, EventOccure);
}
VT_DEFINE_TYPE(EventScript)

void EventScript::EventOccure() {
    if (HumanBody) HumanBody->setActive(true);
}

}  // namespace game
