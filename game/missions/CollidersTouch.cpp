/*
 * Enables the animator on the Hardle object when the player enters the trigger. Later entries just
 * enable it again, and a missing object or animator is passed over.
 */
#include "game/missions/CollidersTouch.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Animator.hpp"

namespace game {

void CollidersTouch::declare(vt::TypeDecl<CollidersTouch>& d) { VT_FIELD(d, Hardle, true); }
VT_DEFINE_TYPE(CollidersTouch)

void CollidersTouch::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player") || !Hardle) return;
    if (auto* animator = Hardle->getComponent<vt::Animator>()) animator->setEnabled(true);
}

}  // namespace game
