/*
 * Enables the path follower on Plan when an object tagged Player enters; a Plan that is empty or
 * has no follower is passed over silently.
 */
#include "game/missions/PlanHandler.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/PathFollower.hpp"

namespace game {

void PlanHandler::declare(vt::TypeDecl<PlanHandler>& d) { VT_FIELD(d, Plan, true); }
VT_DEFINE_TYPE(PlanHandler)

void PlanHandler::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player") || !Plan) return;
    if (auto* path = Plan->getComponent<vt::PathFollower>()) path->setEnabled(true);
}

}  // namespace game
