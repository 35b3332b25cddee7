// The showroom: browsing between its ends, selection of owned vehicles only, and buying with
// the balance re-read at each press.
#include <gtest/gtest.h>

#include "MenuRig.hpp"
#include "game/menus/AutoSelection.hpp"
#include "game/menus/CarMovingScript.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

// Drives CarMovingScript through browsing, selecting and buying in a four-vehicle showroom, and
// checks AutoSelection briefly at the end. The constructor stores the balance, builds models and
// detail panels with the first of each showing, wires the script and steps the rig so that it
// starts. MoveLeft and MoveRight then change the current index and unlockCar buys the vehicle at
// it. Balance, ownership and selection live in the settings store, which the tests read and also
// change behind the script's back.
struct Showroom {
    static constexpr int kVehicles = 4;
    MenuRig rig;
    std::vector<vt::Object*> cars, details;
    vt::Object& play = rig.make("Play");
    vt::Object& buy = rig.make("Buy");
    vt::Object& price = rig.make("Price", false);
    vt::Object& lockMark = rig.make("Locked", false);
    vt::Object& notEnough = rig.make("NotEnough", false);
    vt::Object& display = rig.make("Display", false);
    vt::Text& coinsText = rig.make("Coins").addComponent<vt::Text>();
    vt::Text& number = rig.make("Number").addComponent<vt::Text>();
    CarMovingScript* script = nullptr;

    explicit Showroom(std::vector<int> prices = {0, 400, 800, 1200}, int balance = 0) {
        // Stored before the script starts, because the coins text is expected to show it after the
        // first step.
        rig.settings.set(game::keys::BusTotalCoins, balance);
        price.addComponent<vt::Text>();
        // A marker text: while it still reads "editor", the script has not written the vehicle
        // number.
        number.setText("editor");
        script = &rig.make("Showroom").addComponent<CarMovingScript>();
        for (int i = 0; i < kVehicles; ++i) {
            // Only index 0 starts visible, matching the script's opening position; the models hang
            // under the display, which the script is expected to switch on.
            cars.push_back(&rig.make("Model" + std::to_string(i), i == 0, &display));
            details.push_back(&rig.make("Details" + std::to_string(i), i == 0));
            script->Cars.emplace_back(cars.back());
            script->CarDetails.emplace_back(details.back());
        }
        script->CarCoins = std::move(prices);
        script->RotationObj = &display;
        script->playButton = &play;
        script->unlockButton = &buy;
        script->GameSounds = &rig.sounds;
        script->coinsText = &coinsText;
        script->LifeText = &number;
        script->DontEnoughCoins = &price;
        script->DonthavecoinsButton = &lockMark;
        script->DontHaveEnoughCoin = &notEnough;
        rig.step();
    }
    int coins() const { return rig.settings.get(game::keys::BusTotalCoins); }
    // Gives -1 when no vehicle has been selected, so that it cannot be confused with vehicle 0.
    int selected() const { return rig.settings.get(game::keys::SelectedBus, -1); }
    int owned(int i) const { return rig.settings.get(game::keys::Car(i)); }
    int shownCars() const {
        int n = 0;
        for (auto* c : cars) n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(Showroom, aFreshSaveOwnsOnlyTheFirstVehicleAndShowsIt) {
    Showroom s({0, 400, 800, 1200}, 75);
    // Eleven entries although the showroom holds four vehicles: the ownership list does not take
    // its length from Cars.
    EXPECT_EQ(s.script->OwnCars, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(s.display.activeSelf());
    EXPECT_EQ(s.coinsText.text(), "75");
    // Start-up leaves the number alone; the first move writes it.
    EXPECT_EQ(s.number.text(), "editor");
    EXPECT_TRUE(s.play.activeSelf());
    EXPECT_FALSE(s.buy.activeSelf());
    EXPECT_EQ(s.rig.settings.get(game::keys::UnlockCarIndex(0)), 1);
}

TEST(Showroom, browsingStopsAtBothEndsWithoutAClick) {
    Showroom s;
    s.script->MoveLeft();
    // Already at index 0, so the press is ignored entirely, click included.
    EXPECT_EQ(s.script->num, 0);
    EXPECT_EQ(s.rig.clicks.clicks, 0);
    // Three moves take the index from 0 to 3 with one click each; the fourth, further down, has to
    // change neither.
    for (int i = 1; i < Showroom::kVehicles; ++i) s.script->MoveRight();
    EXPECT_EQ(s.script->num, Showroom::kVehicles - 1);
    EXPECT_EQ(s.rig.clicks.clicks, Showroom::kVehicles - 1);
    s.script->MoveRight();
    EXPECT_EQ(s.script->num, Showroom::kVehicles - 1);
    EXPECT_EQ(s.rig.clicks.clicks, Showroom::kVehicles - 1);
    EXPECT_EQ(s.shownCars(), 1);
    EXPECT_TRUE(s.cars.back()->activeSelf());
    EXPECT_TRUE(s.details.back()->activeSelf());
    // The text counts from 1 while the index counts from 0, so index 3 reads "4".
    EXPECT_EQ(s.number.text(), std::to_string(Showroom::kVehicles));
}

TEST(Showroom, aLockedVehicleShowsItsPriceAndKeepsTheLastOwnedOneSelected) {
    Showroom owned;
    owned.rig.settings.set(game::keys::Car(2), 1);
    // The constructor has already started the script, before vehicle 2 was stored as bought, so
    // the ownership has to be read again.
    owned.script->GetPurchesedCarIndex();  // as a showroom opened with vehicle 2 bought
    struct Step {
        bool right;
        int num;
        int selected;
        bool locked;
        const char* price;
    };
    // Selection follows the last owned vehicle stood on, not the nearest. Vehicle 1 is locked both
    // times, yet leaves 0 selected on the way out and 2 on the way back.
    const Step steps[] = {{true, 1, 0, true, "400"}, {true, 2, 2, false, nullptr}, {true, 3, 2, true, "1200"},
                          {false, 2, 2, false, nullptr}, {false, 1, 2, true, "400"}, {false, 0, 0, false, nullptr}};
    // The first step lands on a locked vehicle, which selects nothing, so the 0 it expects has to
    // be in the store beforehand.
    owned.rig.settings.set(game::keys::SelectedBus, 0);
    for (const Step& st : steps) {
        st.right ? owned.script->MoveRight() : owned.script->MoveLeft();
        EXPECT_EQ(owned.script->num, st.num);
        EXPECT_EQ(owned.selected(), st.selected) << "at " << st.num;
        EXPECT_EQ(owned.buy.activeSelf(), st.locked) << "at " << st.num;
        EXPECT_EQ(owned.play.activeSelf(), !st.locked) << "at " << st.num;
        EXPECT_EQ(owned.price.activeSelf(), st.locked) << "at " << st.num;
        EXPECT_EQ(owned.lockMark.activeSelf(), st.locked) << "at " << st.num;
        // The price text is compared on locked vehicles only; on owned ones its object is hidden,
        // as checked above.
        if (st.price) {
            EXPECT_EQ(owned.price.getComponent<vt::Text>()->text(), st.price);
        }
    }
}

// One purchase attempt on vehicle 1, priced 400: the balance at the press, whether it succeeds,
// and the balance left.
struct BuyCase {
    const char* name;
    int balance;
    bool bought;
    int after;
};

TEST(Showroom, buyingNeedsABalanceOfAtLeastThePriceAndStoresTheNewBalanceAtOnce) {
    // The limit is inclusive: 400 buys and leaves 0, 399 is refused and stays 399, and 1000 leaves
    // 600.
    const BuyCase cases[] = {{"exactly the price", 400, true, 0},
                             {"one coin too few", 399, false, 399},
                             {"more than the price", 1000, true, 600},
                             {"nothing", 0, false, 0}};
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens with 0 coins and gets the case's balance afterwards, so a purchase can succeed
        // only if unlockCar reads the store again instead of a balance kept from start-up.
        Showroom s({0, 400, 800, 1200}, 0);
        s.script->MoveRight();
        // Coins earned elsewhere since the showroom opened count.
        s.rig.settings.set(game::keys::BusTotalCoins, c.balance);
        // Taken after MoveRight, which plays a click of its own.
        const int clicks = s.rig.clicks.clicks;
        s.script->unlockCar();
        EXPECT_EQ(s.coins(), c.after);
        EXPECT_EQ(s.owned(1), c.bought ? 1 : 0);
        EXPECT_EQ(s.selected(), c.bought ? 1 : -1) << "browsing onto a locked vehicle selects nothing";
        EXPECT_EQ(s.buy.activeSelf(), !c.bought);
        EXPECT_EQ(s.play.activeSelf(), c.bought);
        EXPECT_EQ(s.notEnough.activeSelf(), !c.bought);
        EXPECT_EQ(s.rig.clicks.clicks, clicks) << "buying plays no click";
        if (c.bought) {
            EXPECT_EQ(s.coinsText.text(), std::to_string(c.after));
            EXPECT_FALSE(s.price.activeSelf());
        }
        // A tenth longer than the notice's second, to leave room for whole frames.
        s.rig.runSeconds(1.1);
        EXPECT_FALSE(s.notEnough.activeSelf()) << "the notice goes after a second";
        // The store holds the purchase at once, for every vehicle.
        for (int i = 2; i < game::keys::kVehicleCount; ++i) EXPECT_EQ(s.owned(i), 0) << i;
    }
}

TEST(Showroom, aBoughtVehicleIsSelectedWithoutAPriceWhenBrowsedBackTo) {
    Showroom s({0, 400, 800, 1200}, 500);
    s.script->MoveRight();
    s.script->unlockCar();
    // Moving on to locked vehicle 2 and back makes the script decide again whether vehicle 1 is
    // owned, so the purchase has to outlast the press that made it.
    s.script->MoveRight();
    s.script->MoveLeft();
    EXPECT_EQ(s.selected(), 1);
    EXPECT_FALSE(s.price.activeSelf());
    EXPECT_FALSE(s.buy.activeSelf());
}

TEST(Showroom, aStrayBuyPressOnAnOwnedVehicleChargesNothing) {
    Showroom s({0, 400, 800, 1200}, 500);
    s.script->MoveRight();
    s.script->unlockCar();
    // 500 less 400. The test stops here if the first purchase failed, since the presses below
    // would then prove nothing.
    ASSERT_EQ(s.coins(), 100);
    s.script->unlockCar();
    s.script->MoveLeft();
    s.script->unlockCar();  // vehicle 0, owned from the start
    EXPECT_EQ(s.coins(), 100);
}

TEST(Showroom, listsOfUnequalLengthAreReportedAndBrowsedOnlyAsFarAsAllReach) {
    // Has to exist before the showroom, because the report comes while the constructor runs.
    vt::LogCapture log;
    // Two prices against four models and details: the shortest list sets the end, so the second
    // move right stays at index 1.
    Showroom s({0, 400});
    EXPECT_EQ(log.lines().size(), 1u);
    s.script->MoveRight();
    s.script->MoveRight();
    EXPECT_EQ(s.script->num, 1);
}

TEST(Showroom, theArrowsTintRedWhileHeld) {
    Showroom s;
    auto& left = s.rig.make("LeftArrow").addComponent<vt::Image>();
    auto& right = s.rig.make("RightArrow").addComponent<vt::Image>();
    s.script->Left_move = &left;
    s.script->Right_Move = &right;
    const vt::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    s.script->Onpointleft_Move();
    s.script->OnpointRight_Move();
    EXPECT_EQ(left.color, red);
    EXPECT_EQ(right.color, red);
    // Releasing the left arrow must leave the right one red: the two are tinted separately and can
    // be held together.
    s.script->OFFpointleft_Move();
    EXPECT_EQ(left.color, white);
    EXPECT_EQ(right.color, red);
    s.script->OFFnpointRight_Move();
    EXPECT_EQ(right.color, white);
}

TEST(AutoSelection, switchesTheTurntableOnWhenItStarts) {
    MenuRig rig;
    vt::Object& display = rig.make("Display", false);
    // The display starts inactive and is assigned before the step, so the component finds it when
    // it starts.
    rig.make("Auto").addComponent<AutoSelection>().RotationObj = &display;
    rig.step();
    EXPECT_TRUE(display.activeSelf());
}

}  // namespace
}  // namespace game::test
