/*
 * Adds up frame time and asks the world to destroy the object once the total reaches destroyTime.
 */
#include "game/cameras/destroyAfter.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void destroyAfter::declare(vt::TypeDecl<destroyAfter>& d) { VT_FIELD(d, destroyTime); }
VT_DEFINE_TYPE(destroyAfter)

void destroyAfter::update() {
    // Stops a second request if updates still arrive while the object is going.
    if (object().isDestroying()) return;
    timer += time().deltaTime();
    if (timer >= destroyTime) world().destroy(object());
}

}  // namespace game
