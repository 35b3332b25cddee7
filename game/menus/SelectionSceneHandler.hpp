#pragma once
// A mission-selection screen: entry buttons and mission panels built from the children of two
// containers. Entries above the stored "UnlockedLevels" are shown locked and dimmed; the chosen
// entry's mission text is shown, and Next stores it as the selected level.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class SelectionSceneHandler : public vt::Behaviour {
    VT_TYPE(SelectionSceneHandler)
public:
    int SelectedLevelNo = 1;  // the entry shown
    vt::Handle<vt::Object> MissionsGO;
    vt::Handle<vt::Object> ButtonsGO;
    std::vector<vt::Handle<vt::Object>> LevelMissions;  // built at start
    std::vector<vt::Handle<vt::Object>> Buttons;        // built at start
    std::vector<vt::Handle<vt::Object>> ButtonLocks;    // built at start: each button's first child
    vt::Handle<vt::Object> PlayButton;                  // not read
    std::vector<std::string> LevelMissionTexts;
    vt::Handle<vt::Text> LevelMissionLabel;
    vt::Handle<vt::Object> LockText;

    void start() override;

    void SelectLevelNo(int lNo);
    void LevelDidSelected(int lNo);
    void NextButtonPressed();
    void BackButtonPressed();

private:
    int unlocked() const;
};

}  // namespace game
