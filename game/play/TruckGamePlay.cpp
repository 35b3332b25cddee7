#include "game/play/TruckGamePlay.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/play/ControlMode.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/services/BestTimes.hpp"
#include "game/services/Constant.hpp"
#include "game/services/FirebaseCallScript.hpp"
#include "game/services/Show.hpp"
#include "game/services/SoundController.hpp"
#include "game/services/SoundMix.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void TruckGamePlay::declare(vt::TypeDecl<TruckGamePlay>& d) {
    VT_FIELD(d, RCC_Canves);
    VT_FIELD(d, TLevels, true);
    VT_FIELD(d, LevelNo);
    VT_FIELD(d, lockFrom);
    VT_FIELD(d, RickShaws, true);
    VT_FIELD(d, SelectedRickShaw);
    VT_FIELD(d, SelectedLevelInfo);
    VT_FIELD(d, GameCompleteController, true);
    VT_FIELD(d, GameOverController, true);
    VT_FIELD(d, PausedController, true);
    VT_FIELD(d, GameSounds);
    VT_FIELD(d, loading);
    VT_FIELD(d, RateUsDlg);
    VT_FIELD(d, SoundOnOff);
    VT_FIELD(d, MasterVolume);
    VT_FIELD(d, CompleteTimeText);
    VT_FIELD(d, CompleteBestText);
    VT_FIELD(d, CompleteLevelText);
    VT_FIELD(d, CompleteCoinText);
    VT_FIELD(d, CompleteTotalCoinsText);
    VT_FIELD(d, FailedTimeText);
    VT_FIELD(d, FailedLevelText);
    VT_FIELD(d, FailedTotalCoinsText);
    VT_FIELD(d, FailedReasonText);
    VT_FIELD(d, GamePlayTimeText);
    VT_FIELD(d, GamePlayCoinText);
    VT_FIELD(d, LifeText);
    VT_FIELD(d, gameStart);
    VT_FIELD(d, SkyBox1);
    VT_FIELD(d, SkyBox2);
    VT_FIELD(d, SkyBox3);
    VT_FIELD(d, smallBannerObject);
    VT_FIELD(d, CheckPoint);
    VT_FIELD(d, CurrentCoin);
    VT_FIELD(d, levelPlayTime);
    VT_FIELD(d, localLevelPlayTime);
    VT_FIELD(d, totalPlayTime);
    VT_FIELD(d, waitTime);
    VT_FIELD(d, coins);
    VT_FIELD(d, CarNo);
    VT_FIELD(d, CarLife);
    VT_FIELD(d, minuts);
    VT_FIELD(d, seconds);

    VT_METHOD(d, JeepGameCompleted);
    VT_METHOD(d, ShowGameComplete);
    VT_METHOD(d, FinalGameComplete);
    VT_METHOD(d, GameOver);
    VT_METHOD(d, FailReason);
    VT_METHOD(d, RepositionOnCheckPoint);
    VT_METHOD(d, CoinUpdate);
    VT_METHOD(d, InitRickShaw);
    VT_METHOD(d, InitLevels);
    VT_METHOD(d, InitValues);
    VT_METHOD(d, RewardGenrater);
    VT_METHOD(d, PausedClick);
    VT_METHOD(d, ResumedClick);
    VT_METHOD(d, RestartClick);
    VT_METHOD(d, NextClick);
    VT_METHOD(d, HomeClick);
    VT_METHOD(d, ShopClick);
    VT_METHOD(d, Rate_Us);
    VT_METHOD(d, Rate_No);
    VT_METHOD(d, TiltControls);
    VT_METHOD(d, DPadControls);
    VT_METHOD(d, SteerControls);
    VT_METHOD(d, SetQualitySetting);
    VT_METHOD(d, CameraSwitch);
    VT_METHOD(d, CoinSaver);
    // Trims the scene in its start, before the levels and vehicles it removes can start.
    d.executionOrder(-500);
}
VT_DEFINE_TYPE(TruckGamePlay)

namespace {

void write(const vt::Handle<vt::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

// Activates the chosen entry and hands it to setUp; destroys the others and empties their slots.
template <class F>
void keepChosen(vt::World& world, std::vector<vt::Handle<vt::Object>>& list, int chosen, F&& setUp) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        vt::Object* o = list[i].get();
        if (!o) continue;
        if (int(i) == chosen) {
            o->setActive(true);
            setUp(*o);
        } else {
            world.destroy(*o);
            // Only the slot is emptied, the list keeps its length, so TLevels.size() still gives
            // the number of levels when FinalGameComplete needs it.
            list[i].reset();
        }
    }
}

// Adds without wrapping: a balance near the top of the range stays at the top.
int addCoins(int balance, long long earned) {
    // The sum is formed in long long, where it cannot overflow: 2147483600 plus 200 is 2147483800,
    // which is cut to 2147483647.
    return int(std::clamp<long long>(balance + earned, INT_MIN, INT_MAX));
}

}  // namespace

std::string TruckGamePlay::clockText(int t) {
    if (t < 0) t = 0;
    const int s = t % 60;
    // 65 splits into 1 and 5 and reads 01:05; a negative time has already become 0 and reads
    // 00:00.
    return "0" + std::to_string(t / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

int TruckGamePlay::timeBonus(int used, int limit) {
    // The percentage is cut to a whole number, so of a 60 second limit 47 used is 78 and pays 200,
    // 48 is 80 and pays 150, and 54 is 90 and pays 100. A limit of 0 avoids the division and
    // counts as 0 percent. The cast keeps `used * 100` from overflowing.
    const long long p = limit == 0 ? 0 : (long long)used * 100 / limit;
    if (p <= 79) return 200;
    if (p <= 89) return 150;
    return 100;
}

std::string TruckGamePlay::writeClock(int t) {
    const int shown = std::max(t, 0);
    // The two fields follow whichever time was written last: the time left during play, the time
    // used once a result panel is filled.
    minuts = shown / 60;
    seconds = shown % 60;
    return clockText(shown);
}

// ---- set-up ----------------------------------------------------------------------------------

int TruckGamePlay::clampedSelection(const vt::StoredKey<std::int32_t>& key, std::size_t count,
                                    const char* list) {
    auto& settings = world().service<vt::Settings>();
    const int stored = settings.get(key);
    // An empty list has no valid index, so the stored value is left alone and callers must not
    // index with the 0 they get.
    if (count == 0) return 0;
    const int last = int(count) - 1;
    if (stored >= 0 && stored <= last) return stored;
    // With five entries, a stored 7 becomes 4 and a stored -2 becomes 0.
    const int clamped = std::clamp(stored, 0, last);
    // A hand-edited save: take the nearest entry, and store it so every reader agrees.
    vt::Log::warning("stored \"" + std::string(key.name) + "\" " + std::to_string(stored) + " is outside " +
                     list + " (0 to " + std::to_string(last) + "), using " + std::to_string(clamped));
    settings.set(key, clamped);
    return clamped;
}

// A hole in the level list is a content error the scene check names; should one still reach a
// player, the nearest level there is is played instead of a level that fails on its first tick.
void TruckGamePlay::filledLevel(int chosen) {
    const int count = int(TLevels.size());
    // `chosen` must already lie inside the list unless the list is empty; clampedSelection sees to
    // that.
    if (count == 0 || TLevels[std::size_t(chosen)]) return;
    int found = -1;
    // Searches outwards one step at a time, the lower side first: from an empty slot 3, slot 2 is
    // taken before slot 4, and slot 4 before slot 1. Distances up to count - 1 reach both ends.
    for (int d = 1; d < count && found < 0; ++d) {
        if (chosen - d >= 0 && TLevels[std::size_t(chosen - d)]) found = chosen - d;
        else if (chosen + d < count && TLevels[std::size_t(chosen + d)]) found = chosen + d;
    }
    const std::string slot = "TLevels[" + std::to_string(chosen) + "] is empty";
    if (found < 0) {
        vt::Log::error(slot + " and so is every other slot: there is no level to play");
        return;
    }
    vt::Log::error(slot + ", playing level " + std::to_string(found) + " instead");
    // The substitute is passed on through Settings, because start reads LevelNo from there.
    world().service<vt::Settings>().set(keys::SelectedTask, found);
}

void TruckGamePlay::awake() {
    // Every vehicle is hidden first; InitRickShaw later activates the chosen one.
    for (auto& v : RickShaws) show(v, false);
    CarNo = clampedSelection(keys::SelectedBus, RickShaws.size(), "RickShaws");
    // The level is clamped here too, before any other behaviour of the scene reads it.
    filledLevel(clampedSelection(keys::SelectedTask, TLevels.size(), "TLevels"));
    // The life number follows from the vehicle's place in the list: vehicle 0 has 1, vehicle 3 has
    // 4.
    CarLife = CarNo + 1;
    write(LifeText, std::to_string(CarLife));
}

void TruckGamePlay::start() {
    auto& settings = world().service<vt::Settings>();
    CurrentCoin = 0;
    LevelNo = settings.get(keys::SelectedTask);
    show(RCC_Canves, false);
    // The player's graphics preset, before anything of the level (rain) lowers it for itself.
    SetQualitySetting();
    MasterVolume = std::max(0.0f, settings.get(keys::MasterVolume) - 0.4f);
    // A level may be the first scene of a run (the command line), so the mix is set here too.
    if (auto* mixer = world().findService<vt::AudioMixer>()) applyGroupVolumes(settings, *mixer);
    show(loading, false);
    InitValues();
    InitLevels();
    InitRickShaw();
    // The level funnel's first step: the other steps are the panels' own events.
    Constant::MissionOrLevelStartedEventLog(world(), settings.get(keys::Mode), LevelNo, {{"timeLimit", levelPlayTime}});
    if (SelectedLevelInfo) CheckPoint = SelectedLevelInfo->RickShawPosition;

    vt::VehicleController::mobileControlMode = control::modeOf(settings.get(keys::ControlType));

    const vt::MaterialRef* sky = nullptr;
    if (LevelNo >= 0 && LevelNo < 16) {
        switch (LevelNo % 3) {
            case 0: sky = &SkyBox1; break;
            case 1: sky = &SkyBox2; break;
            default: sky = &SkyBox3; break;
        }
    }
    if (sky && !sky->empty()) world().service<vt::RenderSettings>().setSkyMaterial(*sky);
}

void TruckGamePlay::InitValues() {
    show(GameOverController, false);
    show(GameCompleteController, false);
    show(PausedController, false);
}

void TruckGamePlay::InitLevels() {
    keepChosen(world(), TLevels, LevelNo, [&](vt::Object& level) {
        SelectedLevelInfo = level.getComponent<LevelInfoRickShaw>();
        // Without a record the level still stays active, but the time fields and clock text are
        // not set and the vehicle gets no start point.
        if (!SelectedLevelInfo) {
            vt::Log::error("level " + level.path() + " has no LevelInfoRickShaw");
            return;
        }
        if (SelectedLevelInfo->LevelTime <= 0)
            vt::Log::warning("level " + level.path() + " has LevelTime " +
                             std::to_string(SelectedLevelInfo->LevelTime) + "; it fails on its first tick");
        // levelPlayTime stays as the limit for the bonus and the analytics; localLevelPlayTime is
        // the copy that counts down.
        levelPlayTime = localLevelPlayTime = SelectedLevelInfo->LevelTime;
        write(GamePlayTimeText, writeClock(SelectedLevelInfo->LevelTime));
    });
}

void TruckGamePlay::InitRickShaw() {
    keepChosen(world(), RickShaws, CarNo, [&](vt::Object& vehicle) {
        SelectedRickShaw = &vehicle;
        if (auto* controller = vehicle.getComponent<vt::VehicleController>())
            controller->engineSoundVolumeCap = MasterVolume;
        else
            vt::Log::error("vehicle " + vehicle.path() + " has no VehicleController");
        if (!vehicle.getComponent<vt::Rigidbody>()) vt::Log::error("vehicle " + vehicle.path() + " has no Rigidbody");
        // With no start point the vehicle keeps the place it has in the scene.
        vt::Object* startPoint = SelectedLevelInfo ? SelectedLevelInfo->RickShawPosition.get() : nullptr;
        if (startPoint)
            vehicle.transform().setPositionAndRotation(startPoint->transform().position(),
                                                       startPoint->transform().rotation());
    });
    // The driving canvas, hidden at the top of start, comes back only after the vehicle has been
    // set up.
    show(RCC_Canves, true);
}

// ---- level clock -----------------------------------------------------------------------------

void TruckGamePlay::update() {
    // An ended level's clock stays put: a direct completion leaves gameStart set, and "Go" may
    // come after a crash in the countdown; left running, it would fail the level every second.
    if (waitTime > 1.0f && gameStart && !levelOver_) {
        --localLevelPlayTime;
        ++totalPlayTime;
        // The tick that runs the clock out shows 00:00, not a negative time.
        write(GamePlayTimeText, writeClock(localLevelPlayTime));
        // Zero still counts as in time: a limit of 60 shows 00:00 on the 60th tick and fails on
        // the 61st.
        if (localLevelPlayTime < 0) {
            // The reason must be given before GameOver, which writes it to the panel and sets the
            // flag that makes FailReason ignore later calls.
            FailReason("TIME'S UP");
            GameOver();
        }
        // Counting restarts from zero, so a long frame gives one tick at most.
        waitTime = 0;
    }
    waitTime += time().deltaTime();
}

void TruckGamePlay::event(const std::string& name, vt::AnalyticsValues values) {
    // With no analytics instance the event is dropped and play goes on.
    if (FirebaseCallScript::instance) FirebaseCallScript::instance->FirebaseAnalyticValues(name, std::move(values));
}

vt::AnalyticsValues TruckGamePlay::timeValues() const {
    return {{"timeUsed", totalPlayTime}, {"timeLimit", levelPlayTime}};
}

// ---- level end -------------------------------------------------------------------------------

bool TruckGamePlay::ignoredAfterEnd(const char* what, bool over) {
    // A true result tells the caller to return at once. Calls that begin an end pass both flags;
    // the later steps of a win pass levelOver_ alone, since won_ is already set by then and would
    // stop their own chain.
    if (!over) return false;
    vt::Log::warning(std::string("level ") + std::to_string(LevelNo) + " is already over, " + what + " ignored");
    return true;
}

void TruckGamePlay::JeepGameCompleted() {
    // Testing won_ as well keeps a second finish inside the delays from scheduling the chain
    // twice.
    if (ignoredAfterEnd("JeepGameCompleted", levelOver_ || won_)) return;
    // The level is won from here: the chain's delays are for the time shown and the panel's entry,
    // and a crash or the clock running out inside them must not take the win back.
    won_ = true;
    invoke("ShowGameComplete", 0.5);
}

void TruckGamePlay::ShowGameComplete() {
    if (ignoredAfterEnd("ShowGameComplete", levelOver_)) return;
    // The clock runs on through the first delay and stops here. Should it run out before that,
    // GameOver is turned away by won_.
    gameStart = false;
    invoke("FinalGameComplete", 0.5);
}

void TruckGamePlay::FinalGameComplete() {
    if (ignoredAfterEnd("FinalGameComplete", levelOver_)) return;
    levelOver_ = won_ = true;
    auto& settings = world().service<vt::Settings>();
    const int s = settings.get(keys::lockFrom);
    lockFrom = s;
    if (LevelNo >= s && LevelNo < int(TLevels.size())) {
        lockFrom = s + 1;
        settings.set(keys::lockFrom, s + 1);
        vt::Log::info("lockFrom ++ ");
        if (LevelNo == 1 && settings.get(keys::RateUsNow) == 0) show(RateUsDlg, true);
    }
    RewardGenrater();
    show(smallBannerObject, false);
    show(GameCompleteController, true);
    write(CompleteTimeText, writeClock(totalPlayTime));
    write(CompleteBestText, best::text(best::record(settings, LevelNo, totalPlayTime)));
    write(CompleteLevelText, std::to_string(LevelNo + 1));
    event("GAME_COMPLETE_LEVEL_" + std::to_string(LevelNo), timeValues());
}

void TruckGamePlay::GameOver() {
    if (ignoredAfterEnd("GameOver", levelOver_ || won_)) return;
    levelOver_ = true;
    gameStart = false;
    show(smallBannerObject, false);
    show(GameOverController, true);
    write(FailedLevelText, std::to_string(LevelNo + 1));
    write(FailedTimeText, writeClock(totalPlayTime));
    // This is the stored balance; GameOver itself pays nothing, so coins collected in this run are
    // not added here.
    write(FailedTotalCoinsText, std::to_string(world().service<vt::Settings>().get(keys::BusTotalCoins)));
    // If no cause was given, the text is set to an empty string.
    write(FailedReasonText, failReason_);
    event("GAME_FAIL_LEVEL_" + std::to_string(LevelNo), timeValues());
}

void TruckGamePlay::FailReason(std::string why) {
    // The first cause stands; one arriving after the end is not what ended the level.
    if (levelOver_ || won_ || !failReason_.empty()) return;
    failReason_ = std::move(why);
}

// 30 coins and 47 seconds of a 60 second limit pay 30 + 200 = 230.
void TruckGamePlay::RewardGenrater() { payOut(addCoins(CurrentCoin, timeBonus(totalPlayTime, levelPlayTime))); }

void TruckGamePlay::CoinSaver() {
    // A button pressed twice must not pay the level's coins twice.
    if (coinsSaved_) {
        vt::Log::info("CoinSaver: the coins of level " + std::to_string(LevelNo) + " are paid already");
        return;
    }
    coinsSaved_ = true;
    payOut(CurrentCoin);
}

void TruckGamePlay::payOut(int earned) {
    auto& settings = world().service<vt::Settings>();
    // The balance is read afresh, so changes made to it during the level are kept, and the capped
    // sum is both shown and stored.
    coins = addCoins(settings.get(keys::BusTotalCoins), earned);
    write(CompleteCoinText, std::to_string(earned));
    write(CompleteTotalCoinsText, std::to_string(coins));
    settings.set(keys::BusTotalCoins, coins);
}

void TruckGamePlay::CoinUpdate(int coin) {
    // A negative amount is taken off, with the same limits at both ends of the range.
    CurrentCoin = addCoins(CurrentCoin, coin);
    write(GamePlayCoinText, std::to_string(CurrentCoin));
}

void TruckGamePlay::RepositionOnCheckPoint() {
    vt::Object* vehicle = SelectedRickShaw.get();
    if (!vehicle) return;
    // Without a checkpoint the vehicle is not moved, but the steps below still run.
    if (vt::Object* point = CheckPoint.get())
        vehicle->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
    write(LifeText, std::to_string(CarLife));
    // Physics gets the body back last, once the vehicle stands in its new place.
    if (auto* body = vehicle->getComponent<vt::Rigidbody>()) body->setKinematic(false);
}

}  // namespace game
