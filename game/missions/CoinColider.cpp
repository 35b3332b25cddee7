#include "game/missions/CoinColider.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void CoinColider::declare(vt::TypeDecl<CoinColider>& d) {
    VT_FIELD(d, coin, true);
    VT_FIELD(d, Particals, true);
    VT_FIELD(d, coinValue);
}
VT_DEFINE_TYPE(CoinColider)

void CoinColider::onTriggerEnter(vt::Collider& other) {
    // Taken once: the trigger stays for the 5 s the particles play, and backing through it again
    // must not pay again.
    if (taken_ || !other.object().compareTag("Player")) return;
    taken_ = true;
    if (coin) coin->setActive(false);
    if (Particals) Particals->setActive(true);
    if (auto* source = getComponent<vt::AudioSource>()) source->play();
    if (auto* gameplay = world().findFirst<TruckGamePlay>()) gameplay->CoinUpdate(coinValue);
    world().destroy(object(), kGoesAfter);
}

}  // namespace game
