#pragma once
// The on-foot driver of the farm levels. It sits on the walker and, once a second, offers the
// get-in button for the first farm vehicle in reach. Getting in hides the walker and its
// joystick, shows the driving controls and the driving camera, hands the player's tag and the
// controls to that vehicle and shows its icon, seated driver and fuel display; getting out puts
// the walker down at the vehicle's exit point (its first child) and reverses the rest.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class FarmerController : public vt::Behaviour {
    VT_TYPE(FarmerController)
public:
    // 0 tractor with trolley, 1 harvester, 2 tractor; later entries show no icon, man or fuel.
    std::vector<vt::Handle<vt::Object>> vehicles;
    vt::Handle<vt::Object> HarvestIcon, TractorIcon, TractorTralliIcon;
    vt::Handle<vt::Object> selectedVehicle;  // in reach, or being driven
    vt::Handle<vt::Object> Maincamera;       // the driving camera
    vt::Handle<vt::Object> Dude;             // the walker
    float minDistanceFromVehicle = 10;
    vt::Handle<vt::Object> SelectButton, DisSelectButton;
    vt::Handle<vt::Object> DriveController;
    vt::Handle<vt::Object> JoyStick;
    vt::Handle<vt::Object> TractorTralliMan, HarvestMan, TractorMan;
    vt::Handle<vt::Object> TractorFuel, ThresherFuel, TractorTralliFuel;
    bool isTractorTralli = false, isTractor = false, isThresher = false;

    void start() override;

    void VehicleUpdate();
    void VehicleSelection();
    void VehicleDisSelection();

    bool isDudeDriver() const { return isDudeDriver_; }

private:
    void Init();
    void CalculateDistance();
    // The player's tag, the controls and the driving camera go to the vehicle, or come back.
    void handOver(vt::Object& vehicle, bool driving);
    // The vehicle the gameplay controller placed for the player sits this level out: here the
    // walker is the player until it gets into a farm vehicle.
    void parkOtherPlayers();

    bool isDudeDriver_ = false;
    vt::Handle<vt::Object> driven_;  // the vehicle handed the controls, until the walker gets out
};

}  // namespace game
