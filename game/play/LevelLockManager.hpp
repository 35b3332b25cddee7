#pragma once
// The ten-level lock screen: a scrolling strip of level buttons. Level one is always open; the
// others open once the game has stored their unlock flag. An open button starts its level.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Scrollbar;
}

namespace game {

class LevelLockManager : public vt::Behaviour {
    VT_TYPE(LevelLockManager)
public:
    vt::Handle<vt::Scrollbar> viewSlider;
    float slideValue = 0;  // scrollbar step of the arrow buttons
    int levelTwo = 0;
    int levelThere = 0;
    int levelFour = 0;
    int levelFive = 0;
    int levelSix = 0;
    int levelSeven = 0;
    int levelEight = 0;
    int levelNine = 0;
    int levelTen = 0;
    std::vector<int> levelLocks = std::vector<int>(9, 0);  // entry i: flag of level i + 2
    std::vector<vt::Handle<vt::Object>> buttons;          // entry i: button of level i + 2

    void awake() override;
    void start() override;

    void startLevel(int levelNumber);
    void backToMain();  // to the main menu: this screen is the one "startMenu" opens
    void moveLeft();
    void moveRight();
    void lockUnlock();

private:
    std::vector<int*> flags();
};

}  // namespace game
