// The vehicle and environment panels: play on by mode, the vehicle event, buying for coins and
// the environment lock.
#include <gtest/gtest.h>

#include "MenuRig.hpp"
#include "game/menus/BusSelection.hpp"
#include "game/menus/EnvSelection.hpp"
#include "game/menus/JeepEnvSelection.hpp"
#include "game/services/FirebaseCallScript.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

namespace keys = game::keys;

// The vehicle panel with its neighbours, some starting in the state opposite to the one that
// opening should give them. The rig is declared first because the references after it are made
// through it.
struct VehiclePanel {
    MenuRig rig;
    vt::Object& panel = rig.make("VehiclePanel", false);
    vt::Object& levels = rig.make("LevelPanel");
    vt::Object& loading = rig.make("Loading");
    vt::Object& menu = rig.make("MainPanel", false);
    vt::Object& display = rig.make("Display", false);
    vt::Object& showroom = rig.make("Showroom");
    vt::Object& blackOut = rig.make("BlackOut", false);
    vt::Object& icon = rig.make("SoundIcon");
    vt::Object& item1 = rig.make("Item1");
    // The lock is a child named "Lock" under the item. The panel is handed the item, so it has to
    // find the lock beneath it.
    vt::Object& lock1 = rig.make("Lock", true, &item1);
    vt::Object& item2 = rig.make("Item2");
    vt::Object& lock2 = rig.make("Lock", true, &item2);
    vt::Text& coins = rig.make("Coins").addComponent<vt::Text>();
    BusSelection* bus = nullptr;

    explicit VehiclePanel(int balance = 0) {
        rig.settings.set(keys::BusTotalCoins, balance);
        // Choices left from an earlier visit, different from 0 so that the reset on opening can be
        // seen.
        rig.settings.set(keys::SelectedBus, 6);
        rig.settings.set(keys::SelectedEnv, 2);
        icon.addComponent<vt::Image>();
        rig.make("Recorder").addComponent<FirebaseCallScript>();
        bus = &panel.addComponent<BusSelection>();
        bus->BlackOut = &blackOut;
        bus->TotalCoins = &coins;
        bus->LoadingSpin = &loading;
        bus->LockBus1 = &item1;
        bus->LockBus2 = &item2;
        bus->GameSounds = &rig.sounds;
        bus->LevelSelection = &levels;
        bus->MainMenu = &menu;
        bus->RotationObj = &display;
        bus->VehicleSelection3D = &showroom;
        bus->SoundImage = &icon;
        // The panel stays inactive until its references are set, so opening runs with the whole
        // scene wired.
        panel.setActive(true);
        rig.step();
    }
};

TEST(VehiclePanel, opensWithTheBalanceAndTheFirstVehicleAndEnvironment) {
    VehiclePanel p(330);
    EXPECT_EQ(p.coins.text(), "330");
    EXPECT_EQ(p.rig.settings.get(keys::SelectedBus, -1), 0);
    EXPECT_EQ(p.rig.settings.get(keys::SelectedEnv, -1), 0);
    EXPECT_FALSE(p.levels.activeSelf());
    EXPECT_FALSE(p.loading.activeSelf());
    EXPECT_TRUE(p.display.activeSelf());
    EXPECT_FALSE(p.icon.getComponent<vt::Image>()->enabled());
}

TEST(VehiclePanel, playGoesOnToTheLevelListInCareerAndStraightIntoFreeDriveOtherwise) {
    struct Case {
        const char* mode;  // nullptr: never stored
        int vehicle;       // -1: none chosen
        bool list;
        const char* event;
    };
    // The mode must match "Carrer" exactly: "carrer" in small letters goes to free drive, as does
    // a mode never stored. With no vehicle chosen the event carries 0, the number that opening
    // stored.
    const Case cases[] = {{"Carrer", 3, true, "VORTREL_SELECT_3"}, {"Free", 3, false, "VORTREL_SELECT_3"},
                          {nullptr, -1, false, "VORTREL_SELECT_0"}, {"carrer", 10, false, "VORTREL_SELECT_10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "no mode");
        VehiclePanel p;
        // A marker for the stored level. The career path must keep it for the list, while free
        // drive replaces it with its own level.
        p.rig.settings.set(keys::SelectedTask, 4);
        if (c.mode) p.rig.settings.set(keys::Mode, c.mode);
        if (c.vehicle >= 0) p.bus->SelectBusNum(c.vehicle);
        p.bus->PlayClick();
        EXPECT_EQ(p.levels.activeSelf(), c.list);
        EXPECT_EQ(p.loading.activeSelf(), !c.list);
        EXPECT_EQ(p.rig.settings.get(keys::SelectedTask), c.list ? 4 : BusSelection::kFreeDriveLevel);
        EXPECT_FALSE(p.panel.activeSelf());
        EXPECT_FALSE(p.showroom.activeSelf());
        EXPECT_EQ(p.rig.events(), std::vector<std::string>{c.event});
        EXPECT_EQ(p.rig.clicks.clicks, 1);
    }
}

TEST(VehiclePanel, aVehicleNumberOutsideTheGarageIsRefused) {
    VehiclePanel p;
    vt::LogCapture log;
    // Vehicle numbers run from 0 to 10, so 11 and -1 are the nearest ones outside. Each is logged
    // once and the stored choice stays at 0.
    p.bus->SelectBusNum(11);
    p.bus->SelectBusNum(-1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(p.rig.settings.get(keys::SelectedBus, -1), 0);
}

TEST(VehiclePanel, buyingAnExtraVehicleNeedsItsPriceAndIsNeverChargedTwice) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // A balance equal to the price is enough and leaves 0, one coin less buys nothing, and 600 -
    // 250 leaves 350.
    for (const Case c : {Case{250, true, 0}, Case{249, false, 249}, Case{600, true, 350}}) {
        VehiclePanel p;
        // Stored after the panel opened, so the purchase has to check the saved balance and not
        // the one first shown.
        p.rig.settings.set(keys::BusTotalCoins, c.balance);
        p.bus->PurchaseBus2(250);
        EXPECT_EQ(p.rig.settings.get(keys::BusTotalCoins), c.after) << c.balance;
        EXPECT_EQ(p.rig.settings.get(keys::LockBus(2)), c.bought ? 1 : 0) << c.balance;
        EXPECT_EQ(p.lock2.activeSelf(), !c.bought) << c.balance;
        EXPECT_TRUE(p.lock1.activeSelf());
        EXPECT_EQ(p.rig.settings.get(keys::SelectedBus), 0) << "buying does not select";
        EXPECT_EQ(p.rig.clicks.clicks, 1) << "the click plays either way";
        // The panel opened on a balance of 0, and the new one was stored behind its back, so the
        // text is compared just where a purchase refreshed it.
        if (c.bought) {
            EXPECT_EQ(p.coins.text(), std::to_string(c.after));
        }
        // After starting from 600, the remaining 350 would cover the price again, so the stored
        // purchase has to stop the second charge. From 249 the second press fails for lack of
        // coins, like the first.
        p.bus->PurchaseBus2(250);
        EXPECT_EQ(p.rig.settings.get(keys::BusTotalCoins), c.bought ? c.after : c.balance) << c.balance;
    }
}

TEST(VehiclePanel, aVehicleBoughtOnAnEarlierVisitShowsOpen) {
    VehiclePanel p(500);
    p.bus->PurchaseBus1(200);
    // The next visit's panel, in the same save, over a lock shown again as the scene lays it out.
    vt::Object& item = p.rig.make("NextVisitItem1");
    // This lock starts shown, so the new panel must hide it from the stored purchase alone.
    vt::Object& lock = p.rig.make("Lock", true, &item);
    vt::Object& other = p.rig.make("NextVisitItem2");
    vt::Object& otherLock = p.rig.make("Lock", true, &other);
    // It shares the first panel's world and so its settings. Just the two items are wired, so
    // opening must also cope with the other references being unset.
    BusSelection& next = p.rig.make("NextVisit").addComponent<BusSelection>();
    next.LockBus1 = &item;
    next.LockBus2 = &other;
    p.rig.step();
    EXPECT_FALSE(lock.activeSelf());
    EXPECT_TRUE(otherLock.activeSelf());
}

TEST(VehiclePanel, closeGoesBackToTheMainMenu) {
    VehiclePanel p;
    // Undoes what opening did: the display goes away and the sound icon comes back, with the
    // black-out covering the change.
    p.bus->Close();
    EXPECT_TRUE(p.menu.activeSelf());
    EXPECT_FALSE(p.panel.activeSelf());
    EXPECT_FALSE(p.display.activeSelf());
    EXPECT_TRUE(p.blackOut.activeSelf());
    EXPECT_TRUE(p.icon.getComponent<vt::Image>()->enabled());
}

// The environment panel with one environment that can be locked, the mountain, and one that is
// open, the city. It is wired while inactive, then activated and run for one frame.
struct EnvPanel {
    MenuRig rig;
    vt::Object& panel = rig.make("EnvPanel", false);
    vt::Object& vehicles = rig.make("VehiclePanel", false);
    vt::Object& loading = rig.make("Loading", false);
    vt::Object& blackOut = rig.make("BlackOut", false);
    vt::Object& mountain = rig.make("Mountain");
    // Starts hidden, so a locked environment has to show it and not merely leave it in place.
    vt::Object& lock = rig.make("Lock", false, &mountain);
    vt::Object& city = rig.make("City");
    vt::Text& coins = rig.make("Coins").addComponent<vt::Text>();
    EnvSelection* env = nullptr;

    // A negative `bought` leaves the purchase key unstored, as for a player who never bought the
    // mountain.
    EnvPanel(int balance, int bought) {
        rig.settings.set(keys::BusTotalCoins, balance);
        if (bought >= 0) rig.settings.set(keys::LockEnv1, bought);
        env = &panel.addComponent<EnvSelection>();
        env->busSelection = &vehicles;
        env->LoadingSpin = &loading;
        env->BlackOut = &blackOut;
        env->TotalCoins = &coins;
        env->LockEnv1 = &mountain;
        panel.setActive(true);
        rig.step();
    }
};

TEST(EnvPanel, theLockedEnvironmentStartsNothingUntilBoughtAndStaysOpenAfter) {
    EnvPanel p(300, -1);
    EXPECT_TRUE(p.lock.activeSelf());
    EXPECT_EQ(p.coins.text(), "300");
    // Choosing the locked mountain must neither start the loading nor close the panel.
    p.env->SelectEnv(&p.mountain);
    EXPECT_FALSE(p.loading.activeSelf());
    EXPECT_TRUE(p.panel.activeSelf());
    // One coin more than the balance, so the purchase must change nothing. The exact price after
    // it succeeds and leaves 0.
    p.env->PurchaseEnv1(301);
    EXPECT_TRUE(p.lock.activeSelf());
    EXPECT_EQ(p.rig.settings.get(keys::BusTotalCoins), 300);
    p.env->PurchaseEnv1(300);
    EXPECT_FALSE(p.lock.activeSelf());
    EXPECT_EQ(p.rig.settings.get(keys::BusTotalCoins), 0);
    EXPECT_EQ(p.rig.settings.get(keys::LockEnv1), 1);
    p.env->SelectEnv(&p.mountain);
    EXPECT_TRUE(p.loading.activeSelf());
    EXPECT_FALSE(p.panel.activeSelf());

    // A separate world with its own save, in which the mountain is already bought. The 1000 coins
    // would cover the price, so an unchanged balance shows that the stored purchase blocks the
    // charge.
    EnvPanel later(1000, 1);
    EXPECT_FALSE(later.lock.activeSelf());
    later.env->PurchaseEnv1(300);
    EXPECT_EQ(later.rig.settings.get(keys::BusTotalCoins), 1000) << "bought once is bought";
}

TEST(EnvPanel, anOpenEnvironmentStartsTheStoredLevelAndCloseGoesBack) {
    EnvPanel p(0, -1);
    p.rig.settings.set(keys::SelectedTask, 7);
    // SelectEnvNum stores the number, while the loading waits for SelectEnv.
    p.env->SelectEnvNum(3);
    EXPECT_EQ(p.rig.settings.get(keys::SelectedEnv), 3);
    // The city isn't the object held in LockEnv1, so it starts although nothing has been bought,
    // and the stored level 7 is kept.
    p.env->SelectEnv(&p.city);
    EXPECT_TRUE(p.loading.activeSelf());
    EXPECT_EQ(p.rig.settings.get(keys::SelectedTask), 7);

    // Needs a fresh panel, because the choice above has already started the loading.
    EnvPanel q(0, -1);
    q.env->Close();
    EXPECT_TRUE(q.vehicles.activeSelf());
    EXPECT_FALSE(q.panel.activeSelf());
    EXPECT_TRUE(q.blackOut.activeSelf());
}

TEST(JeepEnvSelection, eachVariantGoesWhereItShould) {
    struct Case {
        void (JeepEnvSelection::*press)();
        bool list;
        int task;
        int jungle;
    };
    // Green and mountain go on to the level list and keep the stored level 4, with mountain also
    // storing 2 under the jungle key. Snow skips the list, stores its own level and starts the
    // loading.
    const Case cases[] = {{&JeepEnvSelection::GreenEnvSelectButtonOnClick, true, 4, 0},
                          {&JeepEnvSelection::SnowEnvSelectButtonOnClick, false, JeepEnvSelection::kSnowLevel, 0},
                          {&JeepEnvSelection::MountainSelection, true, 4, 2}};
    for (const Case& c : cases) {
        MenuRig rig;
        rig.settings.set(keys::SelectedTask, 4);
        // The list and the showroom start active, so the checks after the first frame show that
        // opening the dialog hides them.
        vt::Object& levels = rig.make("Levels");
        vt::Object& loading = rig.make("Loading", false);
        vt::Object& display = rig.make("Display");
        vt::Object& showroom = rig.make("Showroom");
        vt::Object& autoSel = rig.make("Auto", false);
        auto& dialog = rig.make("Dialog").addComponent<JeepEnvSelection>();
        dialog.LevelSelection = &levels;
        dialog.LoadingSpine = &loading;
        dialog.RotationObj = &display;
        dialog.VehicleSelection3D = &showroom;
        dialog.AutoSelection = &autoSel;
        rig.step();
        EXPECT_FALSE(levels.activeSelf());
        EXPECT_FALSE(showroom.activeSelf());
        (dialog.*c.press)();
        EXPECT_EQ(levels.activeSelf(), c.list);
        EXPECT_EQ(loading.activeSelf(), !c.list);
        EXPECT_EQ(rig.settings.get(keys::SelectedTask), c.task);
        EXPECT_EQ(rig.settings.get(keys::Jungle), c.jungle);
        // Closing follows each choice in turn, so it must bring back the display and the showroom
        // whichever way the choice went.
        dialog.CloseDialogue();
        EXPECT_FALSE(dialog.object().activeSelf());
        EXPECT_TRUE(autoSel.activeSelf());
        EXPECT_TRUE(display.activeSelf());
        EXPECT_TRUE(showroom.activeSelf());
    }
}

}  // namespace
}  // namespace game::test
