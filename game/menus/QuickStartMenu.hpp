#pragma once
// A small start screen: pick a level (up to the highest open one) and a vehicle, then play.
// It stores "SelectedTask" and "SelectedBus" as the full menus do and loads the gameplay scene.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/settings/StoredKey.hpp"

namespace vt {
class Button;
class Text;
}  // namespace vt

namespace game {

class QuickStartMenu : public vt::Behaviour {
    VT_TYPE(QuickStartMenu)
public:
    std::vector<std::string> levelNames;    // one per level of the gameplay scene, in index order
    std::vector<std::string> vehicleNames;  // one per vehicle
    vt::Handle<vt::Text> levelText;
    vt::Handle<vt::Text> vehicleText;
    vt::Handle<vt::Object> lockedMark;                  // shown while the chosen level is still locked
    vt::Handle<vt::Button> playButton;                  // pressable only for an open level
    std::vector<vt::Handle<vt::Object>> vehicleModels;  // showroom models; the chosen one shows
    vt::Handle<vt::Object> loading;
    vt::Handle<vt::Object> clickSound;  // receives "ButtonClick"
    float turnSpeed = 25;               // degrees a second of the showroom turntable

    int level = 0;
    int vehicle = 0;

    void start() override;
    void update() override;

    void NextLevel();
    void PreviousLevel();
    void NextVehicle();
    void PreviousVehicle();
    void Play();
    // Opens the ten-level game's level selection.
    void TenLevels();

    bool levelOpen() const;

private:
    int stored(const vt::StoredKey<std::int32_t>& key, int count) const;
    void refresh();
    void click();
};

}  // namespace game
