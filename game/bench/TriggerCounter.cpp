/*
 * Launches its object's body once at the start, then counts trigger entries and exits as the
 * physics reports them.
 */
#include "game/bench/TriggerCounter.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void TriggerCounter::start() {
    // An object without a body still counts; it just gets no launch.
    if (auto* body = getComponent<vt::Rigidbody>()) body->setVelocity(launchVelocity);
}

void TriggerCounter::onTriggerEnter(vt::Collider&) { ++entries; }
void TriggerCounter::onTriggerExit(vt::Collider&) { ++exits; }

void TriggerCounter::declare(vt::TypeDecl<TriggerCounter>& d) {
    VT_FIELD(d, entries);
    VT_FIELD(d, exits);
    VT_FIELD(d, launchVelocity);
}
VT_DEFINE_TYPE(TriggerCounter)

}  // namespace game
