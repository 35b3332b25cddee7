/*
 * start sets the first drop time, and an update that finds a drop due copies the box at its
 * present position and rotation, so moving the box moves later drops.
 */
#include "game/missions/InstantiateBox.hpp"

#include "game/missions/DropClock.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void InstantiateBox::declare(vt::TypeDecl<InstantiateBox>& d) { VT_FIELD(d, Box, true); }
VT_DEFINE_TYPE(InstantiateBox)

void InstantiateBox::start() { next_spawn_time = firstDropAfter(time().timeSinceStart()); }

void InstantiateBox::update() {
    if (!dropDue(next_spawn_time, time().timeSinceStart())) return;
    if (!Box) return;
    // Only the copy is switched on; the template keeps its own state.
    world().instantiate(*Box, Box->transform().position(), Box->transform().rotation()).setActive(true);
}

}  // namespace game
