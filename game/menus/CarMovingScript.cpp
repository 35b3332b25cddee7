/*
 * Keeps a showroom position and moves what depends on it together: the model, its details panel,
 * its price and its number label. The start step loads the ownership flags and the balance and
 * sets the position to 0. The arrows go through step, which swaps the objects and lets showReached
 * choose between the play and the buy state. unlockCar changes that state for the vehicle on show
 * and writes the flags back. Until start has run, OwnCars holds just its default zeros.
 */
#include "game/menus/CarMovingScript.hpp"

#include <algorithm>
#include <string>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

using namespace menukit;

namespace {
// The arrows' handlers swap their image between these two: red while pressed, white once released.
constexpr vt::Color kPressed{1, 0, 0, 1};
constexpr vt::Color kReleased{1, 1, 1, 1};
}  // namespace

// OwnCars is not in this list; its content comes from the stored ownership keys, read in start.
void CarMovingScript::declare(vt::TypeDecl<CarMovingScript>& d) {
    VT_FIELD(d, RotationObj);
    VT_FIELD(d, num);
    VT_FIELD(d, leftCont);
    VT_FIELD(d, RightCont);
    VT_FIELD(d, BusCounter);
    VT_FIELD(d, CarDetails);
    VT_FIELD(d, playButton);
    VT_FIELD(d, GameSounds);
    VT_FIELD(d, coins);
    VT_FIELD(d, CarCoins);
    VT_FIELD(d, carCoinsCont);
    VT_FIELD(d, unlockButton);
    VT_FIELD(d, coinsText);
    VT_FIELD(d, LifeText);
    VT_FIELD(d, DontEnoughCoins);
    VT_FIELD(d, DonthavecoinsButton);
    VT_FIELD(d, Cars);
    VT_FIELD(d, DontHaveEnoughCoin);
    VT_FIELD(d, Left_move);
    VT_FIELD(d, Right_Move);
    VT_FIELD(d, turnSpeed);
    VT_METHOD(d, MoveLeft);
    VT_METHOD(d, MoveRight);
    VT_METHOD(d, unlockCar);
    VT_METHOD(d, Onpointleft_Move);
    VT_METHOD(d, OFFpointleft_Move);
    VT_METHOD(d, OnpointRight_Move);
    VT_METHOD(d, OFFnpointRight_Move);
}
VT_DEFINE_TYPE(CarMovingScript)

// Vehicles the showroom can step through: its models, as far as details, prices and the eleven
// ownership keys reach.
int CarMovingScript::count() const {
    // The shortest list sets the limit, so an index below count() is valid in all three: 12 models
    // with 11 panels and 9 prices give 9.
    const std::size_t n = std::min({Cars.size(), CarDetails.size(), CarCoins.size(), std::size_t(keys::kVehicleCount)});
    return int(n);
}

void CarMovingScript::GetPurchesedCarIndex() {
    auto& settings = world().service<vt::Settings>();
    // Restores the full length too, so showReached can index it with a number below count().
    OwnCars.assign(std::size_t(keys::kVehicleCount), 0);
    for (int i = 0; i < keys::kVehicleCount; ++i) OwnCars[std::size_t(i)] = settings.get(keys::Car(i));
}

void CarMovingScript::SetPurchesedCarIndex() {
    auto& settings = world().service<vt::Settings>();
    // Writes the whole array, not just the vehicle bought, so OwnCars has to be loaded first, or
    // stored purchases would be overwritten with 0.
    for (int i = 0; i < keys::kVehicleCount && std::size_t(i) < OwnCars.size(); ++i)
        settings.set(keys::Car(i), OwnCars[std::size_t(i)]);
}

void CarMovingScript::start() {
    if (Cars.size() != CarDetails.size() || Cars.size() != CarCoins.size() ||
        Cars.size() > std::size_t(keys::kVehicleCount))
        vt::Log::error("CarMovingScript on " + object().path() + ": Cars, CarDetails and CarCoins hold " +
                       std::to_string(Cars.size()) + ", " + std::to_string(CarDetails.size()) + " and " +
                       std::to_string(CarCoins.size()) + " (at most 11, all equal); showing " +
                       std::to_string(count()));
    GetPurchesedCarIndex();
    setActive(RotationObj, true);
    auto& settings = world().service<vt::Settings>();
    settings.set(keys::UnlockCarIndex(0), 1);
    coins = settings.get(keys::BusTotalCoins);
    setText(coinsText, std::to_string(coins));
    setActive(DontEnoughCoins, false);
    setActive(DonthavecoinsButton, false);
    setActive(unlockButton, false);
    setActive(playButton, true);
    carCoinsCont = 0;
    num = 0;
}

void CarMovingScript::update() {
    // Scaled by the frame time, so the speed does not hang on the frame rate: at 20 degrees a
    // second a frame of 0.05 s turns 1 degree.
    if (vt::Object* o = RotationObj.get(); o && o->activeInHierarchy())
        o->transform().rotate(vt::Vec3::up(), turnSpeed * float(time().deltaTime()), vt::Space::World);
}

// Sets the buttons for vehicle num, which must be in range, as it indexes OwnCars unchecked; step
// tests the range before it calls.
void CarMovingScript::showReached() {
    auto& settings = world().service<vt::Settings>();
    const std::size_t i = std::size_t(num);
    if (OwnCars[i] == 1) {
        settings.set(keys::SelectedBus, num);
        setActive(unlockButton, false);
        setActive(playButton, true);
    } else {
        // A locked vehicle leaves SelectedBus as it was, so merely looking at one does not select
        // it.
        setActive(DonthavecoinsButton, true);
        setActive(DontEnoughCoins, true);
        if (vt::Object* o = DontEnoughCoins.get())
            if (auto* t = o->getComponentInChildren<vt::Text>(true))
                t->setText(std::to_string(CarCoins[std::size_t(carCoinsCont)]));
        setActive(unlockButton, true);
        setActive(playButton, false);
    }
    const auto unlockKey = keys::UnlockCarIndex(num);
    vt::Log::info(unlockKey.name + " = " + std::to_string(settings.get(unlockKey)));
}

void CarMovingScript::step(int by) {
    const int to = num + by;
    // The ends do not wrap: at 0 a step of -1 gives -1 and returns before anything is hidden or
    // counted.
    if (to < 0 || to >= count()) return;
    click(*this, GameSounds);
    // Cleared on each move, because showReached turns these two on for a locked vehicle but does
    // not turn them off for an owned one.
    setActive(DonthavecoinsButton, false);
    setActive(DontEnoughCoins, false);
    setActive(CarDetails[std::size_t(num)], false);
    setActive(CarDetails[std::size_t(to)], true);
    setActive(Cars[std::size_t(num)], false);
    setActive(Cars[std::size_t(to)], true);
    // The price index and num must both hold the new position before showReached reads them. From
    // 2, a step right makes both 3 and the label 4.
    carCoinsCont += by;
    num = to;
    setText(LifeText, std::to_string(num + 1));
    showReached();
    BusCounter += by;
}

void CarMovingScript::MoveRight() {
    // BusCounter follows the steps that succeed, so with 11 vehicles it stops at 10, the last
    // index.
    if (BusCounter >= count() - 1) return;
    step(1);
}

void CarMovingScript::MoveLeft() {
    if (BusCounter <= 0) return;
    step(-1);
}

void CarMovingScript::unlockCar() {
    if (num < 0 || num >= count()) return;
    // The buy button is hidden on an owned vehicle; a stray press must not charge for it again.
    if (OwnCars[std::size_t(num)] == 1) {
        vt::Log::info("vehicle " + std::to_string(num) + " is owned already; nothing to buy");
        return;
    }
    auto& settings = world().service<vt::Settings>();
    // Read again, because the balance may have changed since start.
    coins = settings.get(keys::BusTotalCoins);
    const int price = CarCoins[std::size_t(num)];
    if (coins < price) {
        setActive(DontHaveEnoughCoin, true);
        startRoutine(notEnoughWait());
        return;
    }
    // With 800 coins and a price of 500, 300 go to the label here and to the settings below.
    coins -= price;
    setText(coinsText, std::to_string(coins));
    setActive(unlockButton, false);
    // The bought vehicle becomes the selection without another step, as showReached does for an
    // owned one.
    settings.set(keys::SelectedBus, num);
    // Has to come before SetPurchesedCarIndex, which stores the array as it stands.
    OwnCars[std::size_t(num)] = 1;
    setActive(playButton, true);
    settings.set(keys::BusTotalCoins, coins);
    setActive(DontEnoughCoins, false);
    setActive(DonthavecoinsButton, false);
    SetPurchesedCarIndex();
}

vt::Routine CarMovingScript::notEnoughWait() {
    // Waits as a routine, so unlockCar returns at once while the notice stays up for a second.
    co_await vt::wait(1.0);
    setActive(DontHaveEnoughCoin, false);
}

void CarMovingScript::Onpointleft_Move() {
    if (vt::Image* i = Left_move.get()) i->color = kPressed;
}
void CarMovingScript::OFFpointleft_Move() {
    if (vt::Image* i = Left_move.get()) i->color = kReleased;
}
void CarMovingScript::OnpointRight_Move() {
    if (vt::Image* i = Right_Move.get()) i->color = kPressed;
}
void CarMovingScript::OFFnpointRight_Move() {
    if (vt::Image* i = Right_Move.get()) i->color = kReleased;
}

}  // namespace game
