#pragma once
// The level list: levels 0 to "lockFrom" are open. An open level chosen is stored as
// "SelectedTask" and shows the play button; the first locked one offers a watch-ad button (which
// only says no ad is available); later ones offer nothing.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Text;
}

namespace game {

class TaskSelection : public vt::Behaviour {
    VT_TYPE(TaskSelection)
public:
    static constexpr vt::Color kHighestOpenLabel{0, 0.2941177f, 0.7137255f, 1};
    static constexpr vt::Color kStarLit{1, 0.9215686f, 0.0156863f, 1};
    static constexpr std::size_t kLabelChild = 4;  // each level button's label text

    vt::Handle<vt::Object> BlackOut;
    vt::Handle<vt::Object> BusSelection;  // not read
    vt::Handle<vt::Object> busselection;  // not read
    vt::Handle<vt::Text> TotalCoins;
    int totalCoinsCount = 0;  // not read
    std::vector<vt::Handle<vt::Object>> Tasks;
    std::vector<vt::Handle<vt::Object>> Taskslock;
    int lockFrom = 0;
    vt::Handle<vt::Object> LoadingSpin;
    std::vector<vt::Handle<vt::Object>> LevelStars;
    vt::Handle<vt::Object> GameSounds;
    vt::Handle<vt::Object> EnvSelection;
    vt::Handle<vt::Object> MainMenu;
    vt::Handle<vt::Object> playButton;
    vt::Handle<vt::Object> WatchAdButtton;
    vt::Handle<vt::Object> VehicleSelection3d;
    vt::Handle<vt::Object> AdNotAvialWindow;
    // Each level's best time on its tile, same order as Tasks; empty until it is completed.
    std::vector<vt::Handle<vt::Text>> BestTimes;

    void start() override;
    void onEnable() override;

    void SelectLevelNum(int LNum);
    void PlayLevel();
    void Close();
    void WatchAdButton_Click();
    void StarAssignment(int LNo);
    void InitLockLevels();

private:
    void setHighlight(std::size_t index, bool on);
    void pickNextLevel();
    vt::Routine adWindowWait();
};

}  // namespace game
