/*
 * The settings store is the link between this panel, the showroom and the gameplay scene: choice,
 * balance and ownership are all read from it and written to it. On start the panel resets the
 * choice and opens the locks of vehicles already owned. A purchase then checks ownership before
 * the balance, and records both the sold item and its showroom vehicle. Playing on reads the
 * stored mode to decide between the level list and the loading indicator.
 */
#include "game/menus/BusSelection.hpp"

#include <string>
#include <tuple>

#include "game/menus/CarMovingScript.hpp"
#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void BusSelection::declare(vt::TypeDecl<BusSelection>& d) {
    VT_FIELD(d, BlackOut);
    VT_FIELD(d, TotalCoins);
    VT_FIELD(d, LoadingSpin);
    VT_FIELD(d, totalCoinsCount);
    VT_FIELD(d, LockBus1);
    VT_FIELD(d, LockBus2);
    VT_FIELD(d, GameSounds);
    VT_FIELD(d, LevelSelection);
    VT_FIELD(d, MainMenu);
    VT_FIELD(d, RotationObj);
    VT_FIELD(d, VehicleSelection3D);
    VT_FIELD(d, SoundImage);
    VT_FIELD(d, LockBus1Vehicle);
    VT_FIELD(d, LockBus2Vehicle);
    VT_METHOD(d, SelectBusNum);
    VT_METHOD(d, PlayClick);
    VT_METHOD(d, PurchaseBus1);
    VT_METHOD(d, PurchaseBus2);
    VT_METHOD(d, Close);
}
VT_DEFINE_TYPE(BusSelection)

void BusSelection::start() {
    auto& settings = world().service<vt::Settings>();
    setActive(LevelSelection, false);
    settings.set(keys::SelectedEnv, 0);
    setActive(LoadingSpin, false);
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    setText(TotalCoins, std::to_string(totalCoinsCount));
    setActive(RotationObj, true);
    // The choice starts again at vehicle 0, which is what gets driven unless another one is stored
    // before play.
    settings.set(keys::SelectedBus, 0);
    setImageEnabled(SoundImage, false);
    // A vehicle bought on an earlier visit, here or in the showroom, stays open.
    for (const auto& [button, item, vehicle] :
         {std::tuple{&LockBus1, 1, LockBus1Vehicle}, std::tuple{&LockBus2, 2, LockBus2Vehicle}})
        setLocked(*button, !owned(item, vehicle));
}

void BusSelection::SelectBusNum(int busNum) {
    // The gameplay scene indexes its vehicles by it.
    if (busNum < 0 || busNum >= keys::kVehicleCount) {
        vt::Log::error("BusSelection on " + object().path() + ": vehicle " + std::to_string(busNum) +
                       " is not 0 to " + std::to_string(keys::kVehicleCount - 1));
        return;
    }
    world().service<vt::Settings>().set(keys::SelectedBus, busNum);
}

void BusSelection::PlayClick() {
    click(*this, GameSounds);
    setActive(RotationObj, true);
    setActive(VehicleSelection3D, false);
    object().setActive(false);
    auto& settings = world().service<vt::Settings>();
    // Read from the store and not from a member, because the showroom writes its choice to the
    // same key.
    analytics("VORTREL_SELECT_" + std::to_string(settings.get(keys::SelectedBus)));
    // The spelling must match the stored mode exactly; every other value leads to free drive.
    if (settings.get(keys::Mode) == "Carrer") {
        setActive(LevelSelection, true);
    } else {
        // Levels count from 0, so 19 is the last of the 20. It must be stored before the indicator
        // comes on, since that loads the gameplay scene.
        settings.set(keys::SelectedTask, kFreeDriveLevel);
        setActive(LoadingSpin, true);
    }
}

bool BusSelection::owned(int item, int vehicle) const {
    auto& settings = world().service<vt::Settings>();
    // Either record is enough: the item's own key, or the key of the vehicle it stands for. With
    // vehicle -1 the range check keeps the second key from being read, and the item's key alone
    // decides.
    if (settings.get(keys::LockBus(item)) == 1) return true;
    return vehicle >= 0 && vehicle < keys::kVehicleCount && settings.get(keys::Car(vehicle)) == 1;
}

void BusSelection::purchase(const vt::Handle<vt::Object>& button, int item, int vehicle, int price) {
    click(*this, GameSounds);
    auto& settings = world().service<vt::Settings>();
    if (owned(item, vehicle)) {
        // Bought already (here, or in the showroom): open the lock, never charge twice.
        setLocked(button, false);
        return;
    }
    // Read afresh, since the total taken at start may be out of date by now.
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    // A balance equal to the price is enough: 500 coins buy at 500 and leave 0. With fewer, the
    // lock and the stored values stay as they are.
    if (totalCoinsCount < price) return;
    setActive(BlackOut, true);
    setLocked(button, false);
    settings.set(keys::LockBus(item), 1);
    // An item with no vehicle linked is recorded by its own key alone.
    if (vehicle >= 0 && vehicle < keys::kVehicleCount) {
        settings.set(keys::Car(vehicle), 1);
        // The showroom beside the panel keeps its own list and writes all of it back on a buy.
        if (auto* showroom = getComponent<CarMovingScript>(); showroom && std::size_t(vehicle) < showroom->OwnCars.size())
            showroom->OwnCars[std::size_t(vehicle)] = 1;
    }
    settings.set(keys::BusTotalCoins, totalCoinsCount - price);
    setText(TotalCoins, std::to_string(totalCoinsCount - price));
}

// The item number picks the stored key, while the price comes from the caller and is not kept
// here.
void BusSelection::PurchaseBus1(int price) { purchase(LockBus1, 1, LockBus1Vehicle, price); }
void BusSelection::PurchaseBus2(int price) { purchase(LockBus2, 2, LockBus2Vehicle, price); }

void BusSelection::Close() {
    click(*this, GameSounds);
    setActive(BlackOut, true);
    setActive(RotationObj, false);
    object().setActive(false);
    setActive(MainMenu, true);
    // Undoes the switch-off in start, so the image shows again with the main menu.
    setImageEnabled(SoundImage, true);
}

}  // namespace game
