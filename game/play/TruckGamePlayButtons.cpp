// The gameplay controller's button handlers: pause, driving controls, and leaving the level.
#include <algorithm>

#include "game/play/ControlMode.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/PlayerPrefStrings.hpp"
#include "game/services/Show.hpp"
#include "game/services/SoundController.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

// Does nothing when the sound controller or its button source is absent, so the handlers can call
// it unchecked.
void TruckGamePlay::click() {
    if (GameSounds && GameSounds->ButtonAudioSource) GameSounds->ButtonAudioSource->play();
}

// ---- pause and controls ----------------------------------------------------------------------

void TruckGamePlay::setPaused(bool paused) {
    show(smallBannerObject, !paused);
    click();
    // The paused scale stays just above zero, so scaled time all but stops: an hour of pause adds
    // 0.36 s to it.
    world().setTimeScale(paused ? 0.0001f : 1.0f);
    show(PausedController, paused);
    event((paused ? "GAME_PAUSE_LEVEL_" : "GAME_RESUME_LEVEL_") + std::to_string(LevelNo));
}

// Once the level is won or lost its panel owns the screen; a pause already open can still close.
void TruckGamePlay::PausedClick() {
    if (ignoredAfterEnd("PausedClick", levelOver_ || won_)) return;
    setPaused(true);
}

void TruckGamePlay::ResumedClick() {
    // Must be read before setPaused hides the panel. After a win or a loss a resume passes only
    // while the pause panel is up; any other would log a resume for a level that has ended.
    const bool pauseOpen = PausedController && PausedController->activeSelf();
    if (ignoredAfterEnd("ResumedClick", (levelOver_ || won_) && !pauseOpen)) return;
    setPaused(false);
}

// Sets the mode shared through the vehicle controller's static and stores it in the form storedFor
// gives. Choosing a control also ends the pause, so the panel is hidden and time runs at 1 again.
void TruckGamePlay::setControlMode(int mode) {
    vt::VehicleController::mobileControlMode = mode;
    show(PausedController, false);
    world().setTimeScale(1);
    world().service<vt::Settings>().set(keys::ControlType, control::storedFor(mode));
}

void TruckGamePlay::TiltControls() { setControlMode(control::kTilt); }
void TruckGamePlay::DPadControls() { setControlMode(control::kButtons); }
void TruckGamePlay::SteerControls() { setControlMode(control::kWheel); }

void TruckGamePlay::SetQualitySetting() {
    const std::string q = world().service<vt::Settings>().get(keys::QualitySetting);
    // Only the exact strings "Simple" and "Fast" are matched; an empty or unknown setting gives
    // level 1.
    world().service<vt::QualitySettings>().setLevel(q == "Simple" ? 3 : q == "Fast" ? 2 : 1);
}

void TruckGamePlay::CameraSwitch() {
    auto& settings = world().service<vt::Settings>();
    // Writes only over a stored 0; any other value is left as it is.
    if (settings.get(keys::firsttimeHelp) == 0) settings.set(keys::firsttimeHelp, keys::kHelpSeen);
}

// ---- leaving the level -----------------------------------------------------------------------

void TruckGamePlay::loadScene(const char* name) {
    // A level's own drop (rain) ends with the level: the next scene draws at the player's preset.
    SetQualitySetting();
    world().service<vt::SceneManager>().loadScene(name);
}

void TruckGamePlay::RestartClick() {
    show(loading, true);
    click();
    // Undoes the 0.0001 of an open pause, so that it is not still in force when the scene load is
    // asked for.
    world().setTimeScale(1);
    event("GAME_RESTART_LEVEL_" + std::to_string(LevelNo));
    loadScene("GamePlayVortrel");
}

void TruckGamePlay::NextClick() {
    show(loading, true);
    click();
    world().setTimeScale(1);
    // Holds at the last level: with 10 entries in TLevels, 8 becomes 9 and 9 stays 9. The size is
    // cast to int before the subtraction because an unsigned 0 - 1 would wrap; an empty list gives
    // level 0.
    LevelNo = std::min(LevelNo + 1, std::max(int(TLevels.size()) - 1, 0));
    vt::Log::info("Level number is " + std::to_string(LevelNo));
    auto& settings = world().service<vt::Settings>();
    // Never lowers the stored unlock, even if the panel's button is pressed before a completion.
    settings.set(keys::lockFrom, std::max(lockFrom, settings.get(keys::lockFrom)));
    // LevelNo has already been advanced, so this stores the level to play next, and the event
    // below carries that number too. Restart and home name the level being left.
    settings.set(keys::SelectedTask, LevelNo);
    settings.set(PlayerPrefStrings::restartKey(), 1);
    event("GAME_NEXT_LEVEL_" + std::to_string(LevelNo));
    loadScene("MainMenuVortrel");
}

// Unlike NextClick, it leaves LevelNo, the selected task and the stored unlock as they are.
void TruckGamePlay::HomeClick() {
    world().setTimeScale(1);
    show(loading, true);
    click();
    event("GAME_HOME_LEVEL_" + std::to_string(LevelNo));
    loadScene("MainMenuVortrel");
}

// The answer is stored and the dialog hidden before the link opens, so both are done if the player
// does not return from it.
void TruckGamePlay::Rate_Us() {
    world().service<vt::Settings>().set(keys::RateUsNow, 1);
    show(RateUsDlg, false);
    auto& app = world().service<vt::AppServices>();
    app.openLink(app.appDetailsLink());
}

void TruckGamePlay::Rate_No() {
    world().service<vt::Settings>().set(keys::RateUsNow, 0);
    show(RateUsDlg, false);
}

void TruckGamePlay::ShopClick() {
    auto& app = world().service<vt::AppServices>();
    app.openLink(app.developerPage());
}

}  // namespace game
