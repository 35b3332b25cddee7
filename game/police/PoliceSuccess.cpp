/*
 * Fails the level through sendToGamePlay when an object tagged "Player" collides with this body; a
 * collision without another object is ignored.
 */
#include "game/police/PoliceSuccess.hpp"

#include "game/police/GameOverCall.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collision.hpp"

namespace game {

void PoliceSuccess::declare(vt::TypeDecl<PoliceSuccess>&) {}
VT_DEFINE_TYPE(PoliceSuccess)

void PoliceSuccess::onCollisionEnter(const vt::Collision& collision) {
    const vt::Object* other = collision.otherObject();
    if (other && other->compareTag("Player")) sendToGamePlay(*this, "GameOver", "CAUGHT BY THE POLICE");
}

}  // namespace game
