#include "game/missions/CoinAddController.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void CoinAddController::declare(vt::TypeDecl<CoinAddController>& d) { VT_FIELD(d, GameplayController); }
VT_DEFINE_TYPE(CoinAddController)

void CoinAddController::onTriggerEnter(vt::Collider& other) {
    // Free drive pays nothing: the coin only goes.
    if (other.object().compareTag("Player")) world().destroy(object());
}

}  // namespace game
