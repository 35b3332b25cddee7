/*
 * Makes the nitro button non-interactable when an object tagged Player enters; there is no exit
 * handler, so leaving does not restore it.
 */
#include "game/missions/NosOff.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"

namespace game {

void NosOff::declare(vt::TypeDecl<NosOff>& d) { VT_FIELD(d, NosButton, true); }
VT_DEFINE_TYPE(NosOff)

void NosOff::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (NosButton) NosButton->interactable = false;
}

}  // namespace game
