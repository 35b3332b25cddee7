/*
 * Runs the criminal's side of the chase: present only in the chase level, caught when the player
 * enters its trigger. The catch stops the car, swaps the vehicle camera for the arrest scene and
 * sets CollisionFlage. WayPointControler reads that flag, so a caught criminal can no longer bring
 * up the time's-up screen.
 */
#include "game/police/EnemyScript.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/PathFollower.hpp"

namespace game {

void EnemyScript::declare(vt::TypeDecl<EnemyScript>& d) {
    VT_FIELD(d, BustedController, true);
    VT_FIELD(d, PausedController);
    VT_FIELD(d, GamePlayController);
    VT_FIELD(d, CriminalAnim, true);
    VT_FIELD(d, CollisionFlage);
    VT_FIELD(d, wayPoints, true);
    VT_FIELD(d, Lnum);
    VT_METHOD(d, ClosedBustedController);
    VT_METHOD(d, PausedClick);
}
VT_DEFINE_TYPE(EnemyScript)

void EnemyScript::start() {
    Lnum = world().service<vt::Settings>().get(keys::SelectedTask);
    const bool here = Lnum == kChaseLevel;
    // The stored level decides, so in another level both the car and its route are switched off
    // here.
    object().setActive(here);
    if (wayPoints) wayPoints->setActive(here);
}

void EnemyScript::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // A kinematic body ignores forces, so the impact cannot push the car on.
    if (auto* body = getComponent<vt::Rigidbody>()) body->setKinematic(true);
    // A criminal moved along its route by a path follower is not stopped by its body alone.
    if (auto* route = getComponent<vt::PathFollower>()) route->setEnabled(false);
    if (BustedController) BustedController->setActive(true);
    if (vt::Object* camera = world().find("RCCMainCamera")) camera->setActive(false);
    // The method is called by its name, which must match the one registered in declare.
    invoke("ClosedBustedController", 1.0);
    if (CriminalAnim) CriminalAnim->setActive(true);
    CollisionFlage = true;
}

void EnemyScript::ClosedBustedController() {
    if (BustedController) BustedController->setActive(false);
}

void EnemyScript::PausedClick() {
    if (BustedController) BustedController->setActive(false);
}

}  // namespace game
