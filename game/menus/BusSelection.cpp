/*
 * Runs a menu panel over values kept in the settings: the balance, the chosen vehicle and the
 * bought flags are read from there and written back at once. The start step resets the choices and
 * repaints the panel, SelectBusNum records a pick, and PlayClick uses the stored mode to decide
 * what opens next. Both purchase buttons share one path, which also keeps the coin label in step.
 */
#include "game/menus/BusSelection.hpp"

#include <string>
#include <utility>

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
    // Environment and vehicle both go back to 0 in this method, so an earlier pick is not carried
    // over.
    settings.set(keys::SelectedEnv, 0);
    setActive(LoadingSpin, false);
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    setText(TotalCoins, std::to_string(totalCoinsCount));
    setActive(RotationObj, true);
    settings.set(keys::SelectedBus, 0);
    setImageEnabled(SoundImage, false);
    // A vehicle bought on an earlier visit stays open.
    for (const auto& [button, item] : {std::pair{&LockBus1, 1}, std::pair{&LockBus2, 2}})
        if (settings.get(keys::LockBus(item)) == 1)
            if (vt::Object* lock = child(button->get(), 0)) lock->setActive(false);
}

// A number outside the range is logged and the earlier pick stays stored.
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
    analytics("VORTREL_SELECT_" + std::to_string(settings.get(keys::SelectedBus)));
    // Must match the spelling MainMenu stores. Any other mode counts as free drive, and its level
    // number is stored before the spinner shows.
    if (settings.get(keys::Mode) == "Carrer") {
        setActive(LevelSelection, true);
    } else {
        settings.set(keys::SelectedTask, kFreeDriveLevel);
        setActive(LoadingSpin, true);
    }
}

void BusSelection::purchase(const vt::Handle<vt::Object>& button, int item, int price) {
    click(*this, GameSounds);
    auto& settings = world().service<vt::Settings>();
    if (settings.get(keys::LockBus(item)) == 1) return;  // bought already: never charged twice
    // The balance is read afresh, so a change since start counts. A price equal to it is accepted:
    // 500 coins at a price of 500 leave 0, while 499 buy nothing.
    totalCoinsCount = settings.get(keys::BusTotalCoins);
    if (totalCoinsCount < price) return;
    setActive(BlackOut, true);
    if (vt::Object* lock = child(button.get(), 0)) lock->setActive(false);
    // This flag is what start checks to hide the overlay again on a later visit.
    settings.set(keys::LockBus(item), 1);
    settings.set(keys::BusTotalCoins, totalCoinsCount - price);
    setText(TotalCoins, std::to_string(totalCoinsCount - price));
}

void BusSelection::PurchaseBus1(int price) { purchase(LockBus1, 1, price); }
void BusSelection::PurchaseBus2(int price) { purchase(LockBus2, 2, price); }

void BusSelection::Close() {
    click(*this, GameSounds);
    setActive(BlackOut, true);
    // The turntable goes off and the sound image back on, the reverse of what MainMenu does as it
    // opens the selection.
    setActive(RotationObj, false);
    object().setActive(false);
    setActive(MainMenu, true);
    setImageEnabled(SoundImage, true);
}

}  // namespace game
