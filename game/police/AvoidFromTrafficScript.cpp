/*
 * Ends the level through sendToGamePlay when this vehicle hits an object tagged "TrafficCar". The
 * check is off by default, and TrafficEnablingCheck arms it at its own start, so elsewhere such
 * hits are ignored.
 */
#include "game/police/AvoidFromTrafficScript.hpp"

#include "game/police/GameOverCall.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collision.hpp"

namespace game {

void AvoidFromTrafficScript::declare(vt::TypeDecl<AvoidFromTrafficScript>& d) { VT_FIELD(d, IsTrafficAvoidCheck); }
VT_DEFINE_TYPE(AvoidFromTrafficScript)

void AvoidFromTrafficScript::onCollisionEnter(const vt::Collision& collision) {
    if (!IsTrafficAvoidCheck) return;
    const vt::Object* other = collision.otherObject();
    if (other && other->compareTag("TrafficCar")) sendToGamePlay(*this, "GameOver", "CRASHED INTO TRAFFIC");
}

}  // namespace game
