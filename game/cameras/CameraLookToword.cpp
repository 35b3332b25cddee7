/*
 * Looks up the object tagged Player once at start, replacing any earlier value of the handle, and
 * turns to face its position on each update.
 */
#include "game/cameras/CameraLookToword.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void CameraLookToword::declare(vt::TypeDecl<CameraLookToword>& d) { VT_FIELD(d, Player); }
VT_DEFINE_TYPE(CameraLookToword)

void CameraLookToword::start() { Player = world().findWithTag("Player"); }

void CameraLookToword::update() {
    if (Player) transform().lookAt(Player->transform().position());
}

}  // namespace game
