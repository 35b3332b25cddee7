/*
 * Moves a vehicle's models on by one stage at each trigger entry, with Count choosing the swap.
 * Any collider counts, since no tag is checked.
 */
#include "game/missions/ColliderEnter.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

namespace {
void show(vt::Handle<vt::Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void ColliderEnter::declare(vt::TypeDecl<ColliderEnter>& d) {
    VT_FIELD(d, Car1, true);
    VT_FIELD(d, Car1Tyres, true);
    VT_FIELD(d, Car2, true);
    VT_FIELD(d, Car2Tyres, true);
    VT_FIELD(d, Car3, true);
    VT_FIELD(d, Car3Tyres, true);
    VT_FIELD(d, Count);
}
VT_DEFINE_TYPE(ColliderEnter)

void ColliderEnter::onTriggerEnter(vt::Collider&) {
    if (Count == 0) {
        show(Car1, false);
        show(Car1Tyres, false);
        show(Car2, true);
        show(Car2Tyres, true);
        Count = 1;
        return;
    }
    // Count stays at 1 from here on, so later entries repeat these calls and leave the third
    // version showing.
    show(Car2, false);
    show(Car2Tyres, false);
    show(Car3, true);
    show(Car3Tyres, true);
}

}  // namespace game
