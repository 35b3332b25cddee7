/*
 * Changes the mass of the player's body for a while when a tagged collider enters the trigger;
 * wait() ends it by setting the fixed heavy mass, not the mass the body had before.
 */
#include "game/cameras/setcom.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void setcom::declare(vt::TypeDecl<setcom>& d) {
    VT_FIELD(d, rb);
    // Registered because onTriggerEnter() schedules it by this name.
    VT_METHOD(d, wait);
}
VT_DEFINE_TYPE(setcom)

void setcom::start() {
    if (vt::Object* player = world().findWithTag("Player")) rb = player->getComponent<vt::Rigidbody>();
}

void setcom::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("setcomvalue")) return;
    // The collider that entered only sets this off; the mass changed is that of the body found at
    // start.
    if (rb) rb->setMass(kLight);
    invoke("wait", 2);
    vt::Log::info("player");
}

void setcom::wait() {
    if (rb) rb->setMass(kHeavy);
}

}  // namespace game
