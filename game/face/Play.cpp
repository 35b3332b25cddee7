/*
 * Front-end choices go into the settings or the matching service, and LevelWatch reads the level
 * back out. A level and vehicle must be stored before the gameplay scene loads, because that scene
 * takes them from the settings. LevelWatch joins these stored values with live fields of the
 * gameplay controller, which its methods share through one cached handle.
 */
#include "game/face/Play.hpp"

#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/Consent.hpp"
#include "game/services/Controls.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

// The two counts are declared apart; changing just one of them stops the build here.
static_assert(game::kVehicleCount == game::keys::kVehicleCount);

namespace game {

void chooseLevel(vt::World& world, std::optional<int> level, std::optional<int> vehicle) {
    auto& settings = world.service<vt::Settings>();
    if (level) settings.set(keys::SelectedTask, *level);
    if (vehicle) settings.set(keys::SelectedBus, *vehicle);
}

void startControls(vt::World& world) { controls::load(world); }

void startConsent(vt::World& world, std::optional<ConsentChoice> forRun) {
    auto& consent = world.service<Consent>();
    if (forRun) consent.setForRun({forRun->analytics, forRun->ads});
}

vt::DeclaredKeyTypes storedKeyTypes() { return keys::declaredTypes(); }

int coinBalance(vt::World& world) { return world.service<vt::Settings>().get(keys::BusTotalCoins); }

int timeBonus(int used, int limit) { return TruckGamePlay::timeBonus(used, limit); }

TruckGamePlay* LevelWatch::controller() {
    // While the scene has no controller, each call searches again and returns null, which the
    // callers below test for.
    if (!cached_) cached_ = world_.findFirst<TruckGamePlay>();
    return cached_.get();
}

bool LevelWatch::over() {
    const TruckGamePlay* gp = controller();
    return gp && gp->levelOver();
}

float LevelWatch::timeLimit() {
    const TruckGamePlay* gp = controller();
    return gp && gp->SelectedLevelInfo ? gp->SelectedLevelInfo->LevelTime : 0;
}

LevelOutcome LevelWatch::read() {
    LevelOutcome o;
    auto& settings = world_.service<vt::Settings>();
    o.level = settings.get(keys::SelectedTask);
    o.vehicle = settings.get(keys::SelectedBus);
    o.balance = settings.get(keys::BusTotalCoins);
    o.lockFrom = settings.get(keys::lockFrom);
    const TruckGamePlay* gp = controller();
    // Without a controller the stored values still go out, with the outcome left at "playing" and
    // the clock empty.
    if (!gp) return o;
    o.levelTime = timeLimit();
    o.clock = gp->GamePlayTimeText ? gp->GamePlayTimeText->text() : std::string();
    o.totalPlayTime = gp->totalPlayTime;
    o.coinsCollected = gp->CurrentCoin;
    if (gp->levelOver()) {
        o.over = true;
        // The level is over by now, so a completion panel that is absent or not active means
        // "fail".
        o.outcome = gp->GameCompleteController && gp->GameCompleteController->activeSelf() ? "complete" : "fail";
    }
    return o;
}

}  // namespace game
