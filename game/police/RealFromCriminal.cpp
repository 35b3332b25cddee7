/*
 * Writes a log line when an object tagged "Player" enters the trigger, and changes no game state.
 */
#include "game/police/RealFromCriminal.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void RealFromCriminal::declare(vt::TypeDecl<RealFromCriminal>&) {}
VT_DEFINE_TYPE(RealFromCriminal)

void RealFromCriminal::onTriggerEnter(vt::Collider& other) {
    if (other.object().compareTag("Player")) vt::Log::info("Trigger Enter");
}

}  // namespace game
