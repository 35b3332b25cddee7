/*
 * Reacts to the player by showing its first child, hiding its own mesh and booking DestroyThings
 * for delayed removal.
 */
#include "game/missions/Drum.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {

void Drum::declare(vt::TypeDecl<Drum>& d) { VT_FIELD(d, DestroyThings); }
VT_DEFINE_TYPE(Drum)

void Drum::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (transform().childCount() > 0) transform().child(0)->setActive(true);
    if (auto* renderer = getComponent<vt::MeshRenderer>()) renderer->setEnabled(false);
    // A repeated entry does not book the removal again while one is already pending.
    if (DestroyThings && !DestroyThings->isDestroying()) world().destroy(*DestroyThings, kGoneAfter);
}

}  // namespace game
