/*
 * Switches the menu's panels on button presses and carries out what they ask for. start applies
 * the stored volumes, hides the panels of the later steps and starts two timed routines, then may
 * go straight to vehicle selection. Both modes go through openVehicleSelection and differ only in
 * the mode text it stores. The daily reward compares the stored and current date texts, pays into
 * the same coin balance the environment panel spends, and shows its panel either way.
 */
#include "game/menus/MainMenu.hpp"


#include "game/menus/detail/MenuKit.hpp"
#include "game/services/PlayerPrefStrings.hpp"
#include "game/services/SoundMix.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void MainMenu::declare(vt::TypeDecl<MainMenu>& d) {
    VT_FIELD(d, BusSelection);
    VT_FIELD(d, LevelSelection);
    VT_FIELD(d, blackOut);
    VT_FIELD(d, Loading);
    VT_FIELD(d, RotationObj);
    VT_FIELD(d, GameSounds);
    VT_FIELD(d, Mainmenu);
    VT_FIELD(d, VehicleSlection3D);
    VT_FIELD(d, CoinsImageOnOff);
    VT_FIELD(d, SettingsPanel);
    VT_FIELD(d, dailyRewardPanel);
    VT_FIELD(d, DialyRewrdText);
    VT_FIELD(d, Sound);
    VT_FIELD(d, SoundImage);
    VT_FIELD(d, gameexit);
    VT_METHOD(d, CarrerModeClick);
    VT_METHOD(d, FreeModeClick);
    VT_METHOD(d, FreeClick);
    VT_METHOD(d, GetDailyReward);
    VT_METHOD(d, Settings);
    VT_METHOD(d, RateUs);
    VT_METHOD(d, MoreAppsClick);
    VT_METHOD(d, GameExit);
    VT_METHOD(d, Yes);
    VT_METHOD(d, no);
    VT_METHOD(d, GameExitRateUs);
    VT_METHOD(d, CloseDailyReward);
}
VT_DEFINE_TYPE(MainMenu)

void MainMenu::start() {
    auto& settings = world().service<vt::Settings>();
    const float volume = settings.get(keys::MasterVolume);
    world().service<vt::AudioMixer>().setMasterVolume(volume);
    applyGroupVolumes(settings, world().service<vt::AudioMixer>());
    // Hidden before the restart check at the end of start, because CarrerModeClick shows three of
    // these again.
    for (const auto* o : {&RotationObj, &VehicleSlection3D, &BusSelection, &LevelSelection, &Loading})
        setActive(*o, false);
    startRoutine(blackOutWait());
    setImageEnabled(SoundImage, false);
    startRoutine(soundIconWait());
    if (vt::AudioSource* s = Sound.get()) s->setVolume(volume);
    // Kept before GetDailyReward can overwrite it with the already-collected message.
    if (vt::Text* t = DialyRewrdText.get()) rewardText_ = t->text();
    // Back from a level's Next: straight onto the career path. The level list clears the flag
    // when a level is played.
    if (settings.get(PlayerPrefStrings::restartKey()) == 1) CarrerModeClick();
}

// The wait suspends only this routine, so the menu keeps running for the 10 seconds the object is
// shown.
vt::Routine MainMenu::blackOutWait() {
    setActive(blackOut, true);
    co_await vt::wait(10.0);
    setActive(blackOut, false);
}

vt::Routine MainMenu::soundIconWait() {
    co_await vt::wait(1.0);
    setImageEnabled(SoundImage, true);
}

void MainMenu::openVehicleSelection(std::string_view mode) {
    click(*this, GameSounds);
    setActive(BusSelection, true);
    setActive(Mainmenu, false);
    setActive(RotationObj, true);
    setActive(VehicleSlection3D, true);
    setImageEnabled(SoundImage, false);
    world().service<vt::Settings>().set(keys::Mode, mode);
}

// The mode is stored as plain text, spelled exactly "Carrer" or "Free"; code that compares it has
// to use the same spelling.
void MainMenu::CarrerModeClick() { openVehicleSelection("Carrer"); }
void MainMenu::FreeModeClick() { openVehicleSelection("Free"); }

void MainMenu::FreeClick() {
    click(*this, GameSounds);
    setActive(blackOut, true);
}

void MainMenu::GetDailyReward() {
    click(*this, GameSounds);
    auto& settings = world().service<vt::Settings>();
    const std::string stored = settings.get(keys::DailyReward);
    const std::string today = world().service<vt::AppServices>().today();
    // Only equality of the two texts counts: any other day pays, one set back on the device too.
    if (stored != today) {
        // Coins are paid as the panel is opened, with no further press: 120 coins become 170, and
        // today's text is stored so a second press the same day pays nothing.
        settings.set(keys::BusTotalCoins, settings.get(keys::BusTotalCoins) + kDailyReward);
        settings.set(keys::DailyReward, today);
        // A day later in the same visit the panel must not still say it was collected.
        setText(DialyRewrdText, rewardText_);
    } else {
        setText(DialyRewrdText, std::string(kAlreadyCollected));
    }
    setActive(dailyRewardPanel, true);
}

void MainMenu::CloseDailyReward() {
    click(*this, GameSounds);
    setActive(dailyRewardPanel, false);
}

void MainMenu::Settings() {
    click(*this, GameSounds);
    setActive(SettingsPanel, true);
    setActive(Mainmenu, false);
}

void MainMenu::RateUs() {
    click(*this, GameSounds);
    auto& app = world().service<vt::AppServices>();
    // The link comes from AppServices, as the developer page's does, so no address is held here.
    app.openLink(app.appDetailsLink());
}

void MainMenu::MoreAppsClick() {
    click(*this, GameSounds);
    auto& app = world().service<vt::AppServices>();
    app.openLink(app.developerPage());
}

void MainMenu::GameExit() {
    click(*this, GameSounds);
    setActive(gameexit, true);
}

void MainMenu::Yes() {
    click(*this, GameSounds);
    analytics("GAME_QUIT_YES");
    // Last, so that the analytics call is made before the application is asked to quit.
    world().service<vt::AppServices>().quit();
}

void MainMenu::no() {
    click(*this, GameSounds);
    setActive(gameexit, false);
    analytics("GAME_QUIT_NO");
}

// RateUs already calls click, so a call here would make it twice.
void MainMenu::GameExitRateUs() { RateUs(); }

}  // namespace game
