#include "bench/TriggerCounter.hpp"

#include "core/TypeDecl.hpp"

namespace game {

void TriggerCounter::onTriggerEnter(vt::Collider&) { ++entries; }
void TriggerCounter::onTriggerExit(vt::Collider&) { ++exits; }

void TriggerCounter::declare(vt::TypeDecl<TriggerCounter>& d) {
    d.field("entries", &TriggerCounter::entries);
    d.field("exits", &TriggerCounter::exits);
}
VT_DEFINE_TYPE(TriggerCounter)

}  // namespace game
