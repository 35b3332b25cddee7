/*
 * Runs a panel where an environment is picked or bought with coins. The settings store holds the
 * coin balance, the purchase flag and the chosen number; totalCoinsCount is a copy, read at start
 * and again before a purchase. SelectEnvNum stores the number, while SelectEnv stores nothing and
 * only moves the screen on to loading.
 */
#include "game/menus/EnvSelection.hpp"

#include <string>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void EnvSelection::declare(vt::TypeDecl<EnvSelection>& d) {
    VT_FIELD(d, busSelection);
    VT_FIELD(d, LoadingSpin);
    VT_FIELD(d, BlackOut);
    VT_FIELD(d, totalCoinsCount);
    VT_FIELD(d, TotalCoins);
    VT_FIELD(d, LockEnv1);
    VT_METHOD(d, SelectEnvNum);
    VT_METHOD(d, SelectEnv);
    VT_METHOD(d, PurchaseEnv1);
    VT_METHOD(d, Close);
}
VT_DEFINE_TYPE(EnvSelection)

void EnvSelection::start() {
    auto& settings = world().service<vt::Settings>();
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    setText(TotalCoins, std::to_string(totalCoinsCount));
    setLocked(LockEnv1, settings.get(keys::LockEnv1) == 0);
}

void EnvSelection::SelectEnvNum(int envNum) { world().service<vt::Settings>().set(keys::SelectedEnv, envNum); }

void EnvSelection::SelectEnv(vt::Handle<vt::Object> env) {
    vt::Object* e = env.get();
    if (!e) {
        vt::Log::error("EnvSelection on " + object().path() + ": SelectEnv has no environment button");
        return;
    }
    // An active first child is the lock overlay, so a locked environment ignores the press; when
    // child finds none, the environment counts as open.
    if (vt::Object* lock = child(e, 0); lock && lock->activeSelf()) return;
    setActive(BlackOut, true);
    setActive(LoadingSpin, true);
    object().setActive(false);
}

void EnvSelection::PurchaseEnv1(int price) {
    auto& settings = world().service<vt::Settings>();
    // Bought once is bought: a second press must not charge again.
    if (settings.get(keys::LockEnv1) == 1) return;
    // Read afresh, as the balance may have changed since start. With 500 coins and a price of 300,
    // 200 are stored and shown; a balance equal to the price is enough.
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    if (totalCoinsCount < price) return;
    setActive(BlackOut, true);
    setLocked(LockEnv1, false);
    settings.set(keys::LockEnv1, 1);
    settings.set(keys::BusTotalCoins, totalCoinsCount - price);
    setText(TotalCoins, std::to_string(totalCoinsCount - price));
}

void EnvSelection::Close() {
    setActive(BlackOut, true);
    object().setActive(false);
    setActive(busSelection, true);
}

}  // namespace game
