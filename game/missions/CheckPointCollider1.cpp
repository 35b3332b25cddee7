/*
 * Hands its own object to the first TruckGamePlay found in the world whenever the player enters.
 * The latest trigger entered wins, even if it lies earlier on the route.
 */
#include "game/missions/CheckPointCollider1.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void CheckPointCollider1::declare(vt::TypeDecl<CheckPointCollider1>&) {}
VT_DEFINE_TYPE(CheckPointCollider1)

void CheckPointCollider1::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (auto* gameplay = world().findFirst<TruckGamePlay>()) gameplay->CheckPoint = &object();
}

}  // namespace game
