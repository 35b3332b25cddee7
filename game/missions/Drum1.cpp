/*
 * start sets the first drop time from the running clock, and each update that finds a drop due
 * puts one unrotated, switched-on copy of the template at the fixed point, if there is a template.
 */
#include "game/missions/Drum1.hpp"

#include "game/missions/DropClock.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void Drum1::declare(vt::TypeDecl<Drum1>& d) { VT_FIELD(d, drum, true); }
VT_DEFINE_TYPE(Drum1)

void Drum1::start() { next_spawn_time = firstDropAfter(time().timeSinceStart()); }

void Drum1::update() {
    if (!dropDue(next_spawn_time, time().timeSinceStart())) return;
    if (!drum) return;
    world().instantiate(*drum, kDropPoint, vt::Quat::identity()).setActive(true);
}

}  // namespace game
