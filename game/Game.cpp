/*
 * Gives front ends and tools a narrow way into a running world: free functions that reach its
 * services, LevelWatch, which reports how the level stands, and Bot, which passes its calls to a
 * BotDriver. Nothing here keeps game state of its own; values are read from the settings and the
 * level's TruckGamePlay at the time of the call.
 */
#include "game/Game.hpp"

#include "game/bench/TriggerCounter.hpp"
#include "game/bot/BotDriver.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/ReplayRequest.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/Consent.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

namespace game {

// An empty optional leaves the stored choice as it was.
void chooseLevel(vt::World& world, std::optional<int> level, std::optional<int> vehicle) {
    auto& settings = world.service<vt::Settings>();
    if (level) settings.set(keys::SelectedTask, *level);
    if (vehicle) settings.set(keys::SelectedBus, *vehicle);
}

void startConsent(vt::World& world, std::optional<ConsentChoice> forRun) {
    auto& consent = world.service<Consent>();
    if (forRun) consent.setForRun({forRun->analytics, forRun->ads});
}

int coinBalance(vt::World& world) { return world.service<vt::Settings>().get(keys::BusTotalCoins); }

int timeBonus(int used, int limit) { return TruckGamePlay::timeBonus(used, limit); }

// A world without the service counts as having no request. take() is reached only when the service
// exists.
bool takeReplayRequest(vt::World& world) {
    auto* request = world.findService<ReplayRequest>();
    return request && request->take();
}

void answerReplayRequest(vt::World& world, bool saved) {
    if (auto* request = world.findService<ReplayRequest>()) request->answer(saved);
}

// -1 means the scene has no counter, which 0 entries would not tell.
int benchTriggerEntries(vt::World& world) {
    const auto* counter = world.findFirst<TriggerCounter>();
    return counter ? counter->entries : -1;
}

// Searches the world only while the cached handle is empty, so a watch made before the controller
// exists picks it up on a later call.
TruckGamePlay* LevelWatch::controller() {
    if (!cached_) cached_ = world_.findFirst<TruckGamePlay>();
    return cached_.get();
}

bool LevelWatch::over() {
    const TruckGamePlay* gp = controller();
    return gp && gp->levelOver();
}

// 0 stands for no controller or no level info.
float LevelWatch::timeLimit() {
    const TruckGamePlay* gp = controller();
    return gp && gp->SelectedLevelInfo ? gp->SelectedLevelInfo->LevelTime : 0;
}

// The saved values are filled in first, so they are reported even when the scene has no
// controller; the other fields then keep their defaults.
LevelOutcome LevelWatch::read() {
    LevelOutcome o;
    auto& settings = world_.service<vt::Settings>();
    o.level = settings.get(keys::SelectedTask);
    o.vehicle = settings.get(keys::SelectedBus);
    o.balance = settings.get(keys::BusTotalCoins);
    o.lockFrom = settings.get(keys::lockFrom);
    const TruckGamePlay* gp = controller();
    if (!gp) return o;
    o.levelTime = timeLimit();
    o.clock = gp->GamePlayTimeText ? gp->GamePlayTimeText->text() : std::string();
    o.totalPlayTime = gp->totalPlayTime;
    o.coinsCollected = gp->CurrentCoin;
    if (gp->levelOver()) {
        o.over = true;
        // "fail" is the fallback for a finished level: it also covers a completion panel that is
        // missing or switched off.
        o.outcome = gp->GameCompleteController && gp->GameCompleteController->activeSelf() ? "complete" : "fail";
    }
    return o;
}

Bot::Bot(vt::World& world) : driver_(std::make_unique<BotDriver>(world)) {}
// Defaulted here because unique_ptr needs the complete BotDriver type to delete it.
Bot::~Bot() = default;
// Writes the steering and pedal axes, so it has to run before the world step that should use them.
void Bot::beforeFrame() { driver_->beforeFrame(); }
vt::Object* Bot::target() const { return driver_->target(); }
bool Bot::reversing() const { return driver_->reversing(); }
float Bot::steer() const { return driver_->steer(); }
float Bot::pedal() const { return driver_->pedal(); }
float Bot::brakeDecel() const { return driver_->brakeDecel(); }

}  // namespace game
