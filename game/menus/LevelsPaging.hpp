#pragma once
// The level list's tabs: opens on the tab that holds level "lockFrom" and pages with Next and
// Previous, each page with its indicator.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Button;
}

namespace game {

class LevelsPaging : public vt::Behaviour {
    VT_TYPE(LevelsPaging)
public:
    std::vector<vt::Handle<vt::Object>> circuls;
    std::vector<vt::Handle<vt::Object>> LevelTabs;
    int LevelTabSize = 10;
    vt::Handle<vt::Button> NextBtn;
    vt::Handle<vt::Button> PreBtn;
    int unlockedLevels = 0;  // not read
    int SelectedPage = 0;
    int lockFrom = 0;

    void start() override;

    void NextPage();
    void PrePage();
    void Positioning();
    void Buttning();
    void Paging();
};

}  // namespace game
