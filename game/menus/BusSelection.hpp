#pragma once
// The vehicle selection panel: the balance, a vehicle chosen by number, two vehicles sold for
// coins, and play on to the level list (career) or straight into the free-drive level.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/settings/StoredKey.hpp"

namespace vt {
class Text;
}

namespace game {

class BusSelection : public vt::Behaviour {
    VT_TYPE(BusSelection)
public:
    static constexpr int kFreeDriveLevel = 19;

    vt::Handle<vt::Object> BlackOut;
    vt::Handle<vt::Text> TotalCoins;
    vt::Handle<vt::Object> LoadingSpin;
    int totalCoinsCount = 0;
    vt::Handle<vt::Object> LockBus1;  // child 0: its lock overlay
    vt::Handle<vt::Object> LockBus2;
    vt::Handle<vt::Object> GameSounds;
    vt::Handle<vt::Object> LevelSelection;
    vt::Handle<vt::Object> MainMenu;
    vt::Handle<vt::Object> RotationObj;
    vt::Handle<vt::Object> VehicleSelection3D;
    vt::Handle<vt::Object> SoundImage;
    // The showroom vehicle each sold button stands for (-1: none): bought on either screen, it is
    // owned on both, so neither asks for it again.
    int LockBus1Vehicle = -1;
    int LockBus2Vehicle = -1;

    void start() override;

    void SelectBusNum(int busNum);
    void PlayClick();
    void PurchaseBus1(int price);
    void PurchaseBus2(int price);
    void Close();

private:
    void purchase(const vt::Handle<vt::Object>& button, int item, int vehicle, int price);
    bool owned(int item, int vehicle) const;
};

}  // namespace game
