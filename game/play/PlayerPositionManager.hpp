#pragma once
// Sets up the chosen level of the ten-level game in its play scene: keeps only that level's
// items and map and puts the player on the level's start marker.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class PlayerPositionManager : public vt::Behaviour {
    VT_TYPE(PlayerPositionManager)
public:
    std::vector<vt::Handle<vt::Object>> playerPositions;  // one start marker per level
    std::vector<vt::Handle<vt::Object>> levelItems;       // one item group per level
    std::vector<vt::Handle<vt::Object>> maps;             // one map per level
    vt::Handle<vt::Object> playerHolder;                  // optional
    int num = 0;                                          // not used

    // The level the ten-level game plays next, 0-based; kept for the whole run, never stored.
    static int currentLevel;

    void start() override;

    void showHideLevelItems(int num);
    void showMap(int num);
    void setPlayerPosition(int num);
};

}  // namespace game
