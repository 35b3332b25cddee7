#pragma once
// The gameplay controller: turns the gameplay scene (every level, every vehicle) into one
// play-through of the stored level with the stored vehicle, runs the level clock, and owns the
// level's end (unlock, reward, completion and failure panels), pause and the panels' buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/MaterialRef.hpp"
#include "platform/services/AnalyticsBackend.hpp"
#include "platform/settings/StoredKey.hpp"

namespace vt {
class Text;
}

namespace game {

class LevelInfoRickShaw;
class SoundController;

class TruckGamePlay : public vt::Behaviour {
    VT_TYPE(TruckGamePlay)
public:
    vt::Handle<vt::Object> RCC_Canves;
    std::vector<vt::Handle<vt::Object>> TLevels;
    int LevelNo = 0;
    int lockFrom = 0;
    std::vector<vt::Handle<vt::Object>> RickShaws;
    vt::Handle<vt::Object> SelectedRickShaw;
    vt::Handle<LevelInfoRickShaw> SelectedLevelInfo;
    vt::Handle<vt::Object> GameCompleteController;
    vt::Handle<vt::Object> GameOverController;
    vt::Handle<vt::Object> PausedController;
    vt::Handle<SoundController> GameSounds;
    vt::Handle<vt::Object> loading;
    vt::Handle<vt::Object> RateUsDlg;
    vt::Handle<vt::Object> SoundOnOff;
    float MasterVolume = 0;
    vt::Handle<vt::Text> CompleteTimeText;
    vt::Handle<vt::Text> CompleteBestText;  // "BEST 00:31" beside the time used
    vt::Handle<vt::Text> CompleteLevelText;
    vt::Handle<vt::Text> CompleteCoinText;
    vt::Handle<vt::Text> CompleteTotalCoinsText;
    vt::Handle<vt::Text> FailedTimeText;
    vt::Handle<vt::Text> FailedLevelText;
    vt::Handle<vt::Text> FailedTotalCoinsText;
    vt::Handle<vt::Text> FailedReasonText;  // why the level failed, in the player's words
    vt::Handle<vt::Text> GamePlayTimeText;
    vt::Handle<vt::Text> GamePlayCoinText;
    vt::Handle<vt::Text> LifeText;
    bool gameStart = false;
    vt::MaterialRef SkyBox1;
    vt::MaterialRef SkyBox2;
    vt::MaterialRef SkyBox3;
    vt::Handle<vt::Object> smallBannerObject;
    vt::Handle<vt::Object> CheckPoint;  // respawn point
    int CurrentCoin = 0;
    int levelPlayTime = 0;
    int localLevelPlayTime = 0;
    int totalPlayTime = 0;
    float waitTime = 0;
    int coins = 0;
    int CarNo = 0;
    int CarLife = 0;
    int minuts = 0;
    int seconds = 0;

    void awake() override;
    void start() override;
    void update() override;

    // Level end, by message or direct call.
    void JeepGameCompleted();
    void ShowGameComplete();
    void FinalGameComplete();
    void GameOver();
    // What the failure panel says happened; sent before "GameOver" by whatever ends the level.
    void FailReason(std::string why);

    void RepositionOnCheckPoint();
    void CoinUpdate(int coin);
    void InitRickShaw();
    void InitLevels();
    void InitValues();
    void RewardGenrater();

    // Button handlers.
    void PausedClick();
    void ResumedClick();
    void RestartClick();
    void NextClick();
    void HomeClick();
    void ShopClick();
    void Rate_Us();
    void Rate_No();
    void TiltControls();
    void DPadControls();
    void SteerControls();
    void SetQualitySetting();
    void CameraSwitch();
    void CoinSaver();

    // "0" + minutes + ":" + two-digit seconds, so 90 s is 01:30 and 600 s is 010:00.
    static std::string clockText(int seconds);
    // The time bonus for finishing with `used` of `limit` seconds.
    static int timeBonus(int used, int limit);

    // Once a panel has opened the level is over and later endings are ignored.
    bool levelOver() const { return levelOver_; }

private:
    std::string writeClock(int t);
    void click();
    void event(const std::string& name, vt::AnalyticsValues values = {});
    // The clock's two figures, sent with the level's end so a report can band the time bonus.
    vt::AnalyticsValues timeValues() const;
    void setPaused(bool paused);
    void setControlMode(int mode);
    void loadScene(const char* name);
    bool ignoredAfterEnd(const char* what, bool over);
    // Adds `earned` to the stored balance and shows both on the completion panel.
    void payOut(int earned);
    int clampedSelection(const vt::StoredKey<std::int32_t>& key, std::size_t count, const char* list);
    void filledLevel(int chosen);

    bool levelOver_ = false;
    std::string failReason_;
    bool won_ = false;  // from "JeepGameCompleted" on, though the panel opens a second later
    bool coinsSaved_ = false;
};

}  // namespace game
