#include "game/missions/CoinAddController.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void CoinAddController::declare(vt::TypeDecl<CoinAddController>& d) { VT_FIELD(d, GameplayController); }
VT_DEFINE_TYPE(CoinAddController)

void CoinAddController::onTriggerEnter(vt::Collider& other) {
    if (taken_ || !other.object().compareTag("Player")) return;
    taken_ = true;
    TruckGamePlay* gameplay = GameplayController ? GameplayController->getComponent<TruckGamePlay>() : nullptr;
    if (!gameplay) gameplay = world().findFirst<TruckGamePlay>();
    // A coin that vanishes into nothing would be a coin lost: it counts as one coin.
    if (gameplay) gameplay->CoinUpdate(1);
    world().destroy(object());
}

}  // namespace game
