#include "game/bench/TriggerCounter.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void TriggerCounter::start() {
    if (auto* body = getComponent<vt::Rigidbody>()) body->setVelocity(launchVelocity);
}

void TriggerCounter::onTriggerEnter(vt::Collider&) { ++entries; }
void TriggerCounter::onTriggerExit(vt::Collider&) { ++exits; }

void TriggerCounter::declare(vt::TypeDecl<TriggerCounter>& d) {
    d.field("entries", &TriggerCounter::entries);
    d.field("exits", &TriggerCounter::exits);
    d.field("launchVelocity", &TriggerCounter::launchVelocity);
}
VT_DEFINE_TYPE(TriggerCounter)

}  // namespace game
