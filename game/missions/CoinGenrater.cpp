#include "game/missions/CoinGenrater.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void CoinGenrater::declare(vt::TypeDecl<CoinGenrater>& d) {
    VT_FIELD(d, Coin, true);
    VT_FIELD(d, coin);
    VT_FIELD(d, time);
    VT_FIELD(d, CheckingTimeOfCoin);
}
VT_DEFINE_TYPE(CoinGenrater)

void CoinGenrater::start() {
    if (!coin) make();
    if (CheckingTimeOfCoin <= 0) {
        vt::Log::warning("CoinGenrater on " + object().path() + ": CheckingTimeOfCoin " +
                         std::to_string(CheckingTimeOfCoin) + " is not positive; the coin does not come back");
        return;
    }
    startRoutine(check());
}

void CoinGenrater::make() {
    if (!Coin) return;
    // At the top of the scene, not under the level; the spawner takes it away with itself.
    vt::Object& copy = world().instantiate(*Coin, transform().position(), transform().rotation());
    copy.setActive(true);
    coin = &copy;
}

vt::Routine CoinGenrater::check() {
    for (;;) {
        co_await vt::wait(CheckingTimeOfCoin);
        if (!coin) make();
    }
}

void CoinGenrater::drop() {
    if (vt::Object* c = coin.get()) world().destroy(*c);
    coin.reset();
}

// Switched on again after the start (its level shown again): the coin and the checks come back.
void CoinGenrater::onEnable() {
    if (!started()) return;
    if (!coin) make();
    if (CheckingTimeOfCoin > 0) startRoutine(check());
}

void CoinGenrater::onDisable() { drop(); }
void CoinGenrater::onDestroy() { drop(); }

}  // namespace game
