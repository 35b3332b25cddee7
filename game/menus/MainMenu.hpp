#pragma once
// The main menu of "MainMenuVortrel": career and free mode into the vehicle selection, the daily
// reward, settings, rating, the developer page and the exit dialog. Back from a level with the
// restart flag set, it opens the career path at once.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
class Text;
}  // namespace vt

namespace game {

class MainMenu : public vt::Behaviour {
    VT_TYPE(MainMenu)
public:
    static constexpr int kDailyReward = 50;
    static constexpr std::string_view kAlreadyCollected = "Already Collected\n Try Tommorow. Thanks";

    vt::Handle<vt::Object> BusSelection;
    vt::Handle<vt::Object> LevelSelection;
    vt::Handle<vt::Object> blackOut;
    vt::Handle<vt::Object> Loading;
    vt::Handle<vt::Object> RotationObj;
    vt::Handle<vt::Object> GameSounds;
    vt::Handle<vt::Object> Mainmenu;
    vt::Handle<vt::Object> VehicleSlection3D;
    vt::Handle<vt::Object> CoinsImageOnOff;  // not read
    vt::Handle<vt::Object> SettingsPanel;
    vt::Handle<vt::Object> dailyRewardPanel;
    vt::Handle<vt::Text> DialyRewrdText;
    vt::Handle<vt::AudioSource> Sound;
    vt::Handle<vt::Object> SoundImage;
    vt::Handle<vt::Object> gameexit;

    void start() override;

    void CarrerModeClick();
    void FreeModeClick();
    void FreeClick();
    void GetDailyReward();
    void Settings();
    void RateUs();
    void MoreAppsClick();
    void GameExit();
    void Yes();
    void no();
    void GameExitRateUs();
    // The daily reward panel's own close button.
    void CloseDailyReward();

private:
    void openVehicleSelection(std::string_view mode);
    vt::Routine blackOutWait();
    vt::Routine soundIconWait();
    std::string rewardText_;  // the panel's own text, shown again when a reward is paid
};

}  // namespace game
