// The main menu: the daily reward once a calendar day, the restart flag's career path, the
// volume, the exit dialog and the links.
#include <gtest/gtest.h>

#include "MenuRig.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/MainMenuButtons.hpp"
#include "game/menus/SocailManager.hpp"
#include "game/services/FirebaseCallScript.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

// Each test builds a MainMenuScene, puts the clock or the stored settings where it wants them,
// calls the menu's handlers directly and reads back the panels, coins, links and logged events.
// The scene creates its objects first and attaches the menu only in open(), because the menu's
// first frame already reads the stored volume and restart flag. A test that needs such a value
// builds the scene unopened, stores it and then calls open(). Each scene owns its own world, so
// nothing stored leaks from one case to the next. The last two tests need no menu and use a bare
// MenuRig.
constexpr const char* kRewardText = "+50 COINS";

// The rig is declared first because every reference below is initialised from it, in declaration
// order. Several starting states are the opposite of what the first frame must leave: the level
// panel, loading, display and showroom start shown and must end hidden, while the black-out starts
// hidden and must come on. A menu that did nothing would therefore fail the opening tests.
struct MainMenuScene {
    MenuRig rig;
    vt::Object& mainPanel = rig.make("MainPanel");
    vt::Object& busSelection = rig.make("VehiclePanel", false);
    vt::Object& levelSelection = rig.make("LevelPanel");
    vt::Object& blackOut = rig.make("BlackOut", false);
    vt::Object& loading = rig.make("Loading");
    vt::Object& rotation = rig.make("Display");
    vt::Object& showroom = rig.make("Showroom");
    vt::Object& settingsPanel = rig.make("SettingsPanel", false);
    vt::Object& daily = rig.make("RewardPanel", false);
    vt::Object& exitDialog = rig.make("ExitDialog", false);
    vt::Object& soundIcon = rig.make("SoundIcon");
    vt::Object& music = rig.make("Music");
    vt::Text& rewardText = rig.make("RewardText").addComponent<vt::Text>();
    MainMenu* menu = nullptr;

    // `opened`: run the scene's first frame.
    explicit MainMenuScene(bool opened = true) {
        soundIcon.addComponent<vt::Image>();
        music.addComponent<vt::AudioSource>();
        rewardText.setText(kRewardText);
        rig.make("Recorder").addComponent<FirebaseCallScript>();
        if (opened) open();
    }
    // Call this once, before any use of the menu pointer, which is null until then. All fields are
    // assigned between addComponent and the single step, so the menu's first frame finds them
    // wired.
    void open() {
        menu = &rig.make("Menu").addComponent<MainMenu>();
        menu->BusSelection = &busSelection;
        menu->LevelSelection = &levelSelection;
        menu->blackOut = &blackOut;
        menu->Loading = &loading;
        menu->RotationObj = &rotation;
        menu->GameSounds = &rig.sounds;
        menu->Mainmenu = &mainPanel;
        menu->VehicleSlection3D = &showroom;
        menu->SettingsPanel = &settingsPanel;
        menu->dailyRewardPanel = &daily;
        menu->DialyRewrdText = &rewardText;
        menu->Sound = music.getComponent<vt::AudioSource>();
        menu->SoundImage = &soundIcon;
        menu->gameexit = &exitDialog;
        rig.step();
    }
    int coins() const { return rig.settings.get(keys::BusTotalCoins); }
    bool iconShown() const { return soundIcon.getComponent<vt::Image>()->enabled(); }
};

struct RewardPress {
    int year, month, day;  // the device's date at the press
    // Whether this one press is expected to add coins; the loop sums these into a running total.
    bool paid;
};

struct RewardCase {
    const char* name;
    std::vector<RewardPress> presses;
};

TEST(DailyReward, paysFiftyCoinsWheneverTheStoredDayDiffersFromToday) {
    const RewardCase cases[] = {
        {"first run, then the same day", {{2026, 12, 24, true}, {2026, 12, 24, false}}},
        {"the next day pays again", {{2026, 12, 24, true}, {2026, 12, 25, true}, {2026, 12, 25, false}}},
        {"any gap pays", {{2026, 12, 24, true}, {2027, 3, 2, true}}},
        {"across a year's end", {{2026, 12, 31, true}, {2027, 1, 1, true}}},
        // Only equality counts: a device date set back gives another text, and pays.
        {"the clock set back a day", {{2026, 12, 24, true}, {2026, 12, 23, true}, {2026, 12, 24, true}}},
        {"set back a year, then the same day again",
         {{2026, 12, 24, true}, {2025, 12, 24, true}, {2025, 12, 24, false}}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainMenuScene s;
        int expected = 0;
        for (const RewardPress& p : c.presses) {
            s.rig.now = localNoon(p.year, p.month, p.day);
            // Text and panel are put back before each press, so a refused press has to write its
            // own text and every press has to open the panel again.
            s.rewardText.setText(kRewardText);
            s.daily.setActive(false);
            s.menu->GetDailyReward();
            // The balance is cumulative within a case. With 50 coins a day, the clock going 24,
            // 23, 24 December gives 50, 100 and 150, because each date differs from the one stored
            // just before it.
            expected += p.paid ? MainMenu::kDailyReward : 0;
            EXPECT_EQ(s.coins(), expected) << p.year << "-" << p.month << "-" << p.day;
            EXPECT_TRUE(s.daily.activeSelf());
            EXPECT_EQ(s.rewardText.text(), p.paid ? kRewardText : MainMenu::kAlreadyCollected);
        }
    }
}

TEST(DailyReward, storesTheDayAsTheApplicationWritesItAndCountsOnTheBalance) {
    MainMenuScene s;
    // A non-zero start shows that the reward is added and does not overwrite: 120 + 50 = 170.
    s.rig.settings.set(keys::BusTotalCoins, 120);
    s.rig.now = localNoon(2026, 2, 3);
    s.menu->GetDailyReward();
    EXPECT_EQ(s.coins(), 170);
    // The month comes first, and the time part is zero although the press was at noon. If it held
    // the hour, two presses on one day would store different texts and both would pay.
    EXPECT_EQ(s.rig.settings.get(keys::DailyReward), "02/03/2026 00:00:00");
    EXPECT_EQ(s.rig.clicks.clicks, 1);
}

TEST(DailyReward, aPaidDayAfterAnAlreadyCollectedOneShowsThePanelsOwnTextAgain) {
    MainMenuScene s;
    s.menu->GetDailyReward();
    s.menu->GetDailyReward();
    ASSERT_EQ(s.rewardText.text(), MainMenu::kAlreadyCollected);
    // A full day added to local noon still lands on the next calendar date if a clock change
    // shifts the hour. The text is not reset here, so the paid press itself has to bring the
    // panel's own wording back over the "already collected" one.
    s.rig.now += 24 * 3600;
    s.menu->GetDailyReward();
    EXPECT_EQ(s.rewardText.text(), kRewardText);
}

TEST(DailyReward, aStoredTextThatIsNoDatePaysAndIsReplacedByToday) {
    MainMenuScene s;
    // The stored text is only compared, so one that cannot be read as a date simply counts as
    // another day: it pays once and is then overwritten.
    s.rig.settings.set(keys::DailyReward, "yesterday-ish");
    s.menu->GetDailyReward();
    EXPECT_EQ(s.coins(), MainMenu::kDailyReward);
    EXPECT_EQ(s.rig.settings.get(keys::DailyReward), vt::AppServices::dateText(s.rig.now));
}

TEST(MainMenu, opensOnTheMenuWithTheSelectionsHiddenAndTheVolumeStored) {
    struct Case {
        float stored;  // < 0: never stored
        float volume;
    };
    // A stored 0 must stay 0. Treating it as missing would bring a muted game back at the default
    // of 0.5.
    for (const Case c : {Case{-1, 0.5f}, Case{0.8f, 0.8f}, Case{0, 0}}) {
        MainMenuScene s(false);
        if (c.stored >= 0) s.rig.settings.set(keys::MasterVolume, c.stored);
        s.open();
        EXPECT_FLOAT_EQ(s.rig.world.service<vt::AudioMixer>().masterVolume(), c.volume);
        EXPECT_FLOAT_EQ(s.music.getComponent<vt::AudioSource>()->volume(), c.volume);
        for (vt::Object* o : {&s.rotation, &s.showroom, &s.busSelection, &s.levelSelection, &s.loading})
            EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_TRUE(s.mainPanel.activeSelf());
        // Opening the menu is not a press, so no click sounds. The career path taken from the
        // restart flag differs here and counts one click.
        EXPECT_EQ(s.rig.clicks.clicks, 0);
    }
}

TEST(MainMenu, theBlackOutCoversTheFirstTenSecondsAndTheSoundIconTheFirstOne) {
    MainMenuScene s;
    EXPECT_TRUE(s.blackOut.activeSelf());
    EXPECT_FALSE(s.iconShown());
    // At 60 frames a second this is 66 frames, on top of the one run by open(). The next wait adds
    // 522, which makes 589 frames or about 9.8 s, just short of the ten seconds. The last 24
    // frames reach about 10.2 s, just past them.
    s.rig.runSeconds(1.1);
    EXPECT_TRUE(s.iconShown());
    s.rig.runSeconds(8.7);
    EXPECT_TRUE(s.blackOut.activeSelf());
    s.rig.runSeconds(0.4);
    EXPECT_FALSE(s.blackOut.activeSelf());
}

TEST(MainMenu, theRestartFlagOpensTheCareerPathAtOnceAndLeavesTheFlag) {
    struct Case {
        int restart;  // -1: never stored
        bool career;
    };
    // Only exactly 1 takes the career path; 2 is treated like 0 or a flag never stored.
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        MainMenuScene s(false);
        if (c.restart >= 0) s.rig.settings.set(keys::Restart, c.restart);
        s.open();
        EXPECT_EQ(s.busSelection.activeSelf(), c.career) << c.restart;
        EXPECT_EQ(s.rotation.activeSelf(), c.career) << c.restart;
        EXPECT_EQ(s.showroom.activeSelf(), c.career) << c.restart;
        EXPECT_EQ(s.mainPanel.activeSelf(), !c.career) << c.restart;
        // The mode is matched by its exact text, so the spelling "Carrer" is part of the stored
        // format. When the career path is not taken the mode stays empty.
        EXPECT_EQ(s.rig.settings.get(keys::Mode), c.career ? "Carrer" : "") << c.restart;
        EXPECT_EQ(s.rig.clicks.clicks, c.career ? 1 : 0) << c.restart;
        // The fallback of -1 keeps "never stored" apart from a stored 0, so this also catches a
        // menu that creates the key while reading it.
        EXPECT_EQ(s.rig.settings.get(keys::Restart, -1), c.restart) << "the level list clears it, not the menu";
        s.rig.runSeconds(1.1);
        EXPECT_TRUE(s.iconShown()) << "the icon comes back a second after the scene opened";
    }
}

TEST(MainMenu, eachModeButtonStoresItsModeAndOpensTheSelection) {
    struct Case {
        void (MainMenu::*press)();
        const char* mode;
    };
    for (const Case c : {Case{&MainMenu::CarrerModeClick, "Carrer"}, Case{&MainMenu::FreeModeClick, "Free"}}) {
        MainMenuScene s;
        // The icon is hidden during the first second anyway. Waiting past it means the icon is
        // visible before the press, so the later check shows that the press hid it.
        s.rig.runSeconds(1.1);
        (s.menu->*c.press)();
        EXPECT_EQ(s.rig.settings.get(keys::Mode), c.mode);
        EXPECT_TRUE(s.busSelection.activeSelf());
        EXPECT_TRUE(s.showroom.activeSelf());
        EXPECT_FALSE(s.mainPanel.activeSelf());
        EXPECT_FALSE(s.iconShown());
        EXPECT_EQ(s.rig.clicks.clicks, 1);
    }
}

TEST(MainMenu, theExitDialogLogsTheAnswerAndOnlyYesQuits) {
    MainMenuScene s;
    s.menu->GameExit();
    EXPECT_TRUE(s.exitDialog.activeSelf());
    s.menu->no();
    EXPECT_FALSE(s.exitDialog.activeSelf());
    EXPECT_FALSE(s.rig.app.quitRequested());
    // The event list accumulates over the scene, so this check sees the "no" alone and the last
    // one expects both answers in the order they were given.
    EXPECT_EQ(s.rig.events(), std::vector<std::string>{"GAME_QUIT_NO"});
    s.menu->GameExit();
    vt::LogCapture quiet;
    s.menu->Yes();
    EXPECT_TRUE(s.rig.app.quitRequested());
    EXPECT_EQ(s.rig.events(), (std::vector<std::string>{"GAME_QUIT_NO", "GAME_QUIT_YES"}));
}

TEST(MainMenu, settingsAndLinksOpenWhatTheyName) {
    MainMenuScene s;
    s.menu->Settings();
    EXPECT_TRUE(s.settingsPanel.activeSelf());
    EXPECT_FALSE(s.mainPanel.activeSelf());
    vt::LogCapture quiet;
    s.menu->RateUs();
    s.menu->MoreAppsClick();
    s.menu->GameExitRateUs();
    // One entry for each press, in order. Both ways of rating lead to the application's details
    // link, while the "more apps" press opens the developer page set in the rig.
    EXPECT_EQ(s.rig.links, (std::vector<std::string>{s.rig.app.appDetailsLink(), "https://example.com/vortrel",
                                                      s.rig.app.appDetailsLink()}));
}

TEST(SocailManager, linksGoThroughTheApplicationsPolicyAndQuitAsks) {
    MenuRig rig;
    auto& social = rig.make("Social").addComponent<SocailManager>();
    vt::LogCapture quiet;
    social.openThisLink("https://example.com/page");
    social.openThisLink("file:///etc/passwd; rm -rf ~");
    // Still one entry after two calls: the second text never reaches the link opener.
    EXPECT_EQ(rig.links, std::vector<std::string>{"https://example.com/page"});
    social.quitGame();
    EXPECT_TRUE(rig.app.quitRequested());
}

TEST(MainMenuButtons, closesTheDialogFoundByNameOrDoesNothingWithoutOne) {
    for (bool withDialog : {true, false}) {
        MenuRig rig;
        vt::Object* dialog = withDialog ? &rig.make("RateUsDialogue") : nullptr;
        auto& buttons = rig.make("Buttons").addComponent<MainMenuButtons>();
        // The dialog is looked up by name during the component's first frame, so it has to exist
        // before this step. It is created shown, which means the hidden state checked below is the
        // component's doing.
        rig.step();
        EXPECT_EQ(bool(buttons.RateusDialogue), withDialog);
        if (dialog) {
            EXPECT_FALSE(dialog->activeSelf());
        }
    }
}

}  // namespace
}  // namespace game::test
