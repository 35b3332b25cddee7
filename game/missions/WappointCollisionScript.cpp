/*
 * Uses animators as switches: start() disables the one on the door, and a "Human" entering the
 * trigger disables the one on its own first child and enables the door's. The same entry schedules
 * GameLevelComplete, which messages the gameplay object.
 */
#include "game/missions/WappointCollisionScript.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Animator.hpp"

namespace game {

void WappointCollisionScript::declare(vt::TypeDecl<WappointCollisionScript>& d) {
    VT_FIELD(d, GameplayControler, true);
    VT_FIELD(d, leftDoor, true);
    // start() overwrites this whenever leftDoor is set.
    VT_FIELD(d, otherAnimator);
    VT_METHOD(d, GameLevelComplete);
}
VT_DEFINE_TYPE(WappointCollisionScript)

void WappointCollisionScript::start() {
    if (leftDoor) otherAnimator = leftDoor->getComponent<vt::Animator>();
    if (otherAnimator) otherAnimator->setEnabled(false);  // the door stays shut
}

void WappointCollisionScript::onTriggerEnter(vt::Collider& other) {
    vt::Object& walker = other.object();
    if (!walker.compareTag("Human")) return;
    if (!walker.children().empty())
        if (auto* walk = walker.children().front()->getComponent<vt::Animator>()) walk->setEnabled(false);
    if (otherAnimator) otherAnimator->setEnabled(true);
    // Looked up by name, so the name must match the method registered in declare().
    invoke("GameLevelComplete", 2.0);
}

void WappointCollisionScript::GameLevelComplete() {
    if (GameplayControler) sendMessage(*GameplayControler, "FinalGameComplete");
}

}  // namespace game
