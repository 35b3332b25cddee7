#include "game/missions/Drum2.hpp"

#include "game/missions/DropClock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void Drum2::declare(vt::TypeDecl<Drum2>& d) { VT_FIELD(d, drum, true); }
VT_DEFINE_TYPE(Drum2)

void Drum2::start() { next_spawn_time = firstDropAfter(time().timeSinceStart()); }

void Drum2::update() {
    if (!dropDue(next_spawn_time, time().timeSinceStart())) return;
    DrumPosition = world().findWithTag("Pickup");
    if (!DrumPosition || !drum) {
        // Nothing to copy this time; the clock runs on and a later drop may find one.
        if (!warned_) vt::Log::warning("Drum2 on " + object().path() + ": no object tagged Pickup to drop");
        warned_ = true;
        return;
    }
    world().instantiate(*DrumPosition, drum->transform().position(), vt::Quat::euler(0, 0, 90));
}

}  // namespace game
