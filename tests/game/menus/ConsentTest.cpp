// The privacy choices: the first-start screen, the settings' privacy panel, and what the stored
// choice lets the analytics and the ads do.
#include <gtest/gtest.h>

#include <array>

#include "MenuRig.hpp"
#include "game/menus/ConsentPanel.hpp"
#include "game/services/Consent.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/ui/Button.hpp"

namespace game::test {
namespace {

namespace keys = game::keys;
using Choice = Consent::Choice;

// The reference members are bound in the order they are declared, with rig first because
// everything else is made from it. Only panel is left to the constructor, since its name depends
// on which of the two screens is tested.
struct ConsentScreen {
    MenuRig rig;
    vt::Object& back = rig.make("Settings", false);
    vt::Object& panel;
    vt::Object& analyticsYes = rig.make("AnalyticsYesTick");
    vt::Object& analyticsNo = rig.make("AnalyticsNoTick");
    vt::Object& adsYes = rig.make("AdsYesTick");
    vt::Object& adsNo = rig.make("AdsNoTick");
    vt::Button& confirm = rig.make("Confirm").addComponent<vt::Button>();
    ConsentPanel* consent = nullptr;

    // `stored` writes the two keys first (a number, or nothing for -2) as a save would hold them.
    explicit ConsentScreen(bool firstStart, int storedAnalytics = -2, int storedAds = -2, bool openAtStart = true)
        : panel(rig.make(firstStart ? "ConsentPanel" : "PrivacyPanel", false)) {
        // -2 stands for "write nothing", which leaves 0, 1 and damaged numbers such as 7 free to
        // be stored as they are.
        if (storedAnalytics != -2) rig.settings.set(keys::ConsentAnalytics, storedAnalytics);
        if (storedAds != -2) rig.settings.set(keys::ConsentAds, storedAds);
        // The panel is still inactive here, so its component does not come alive until all its
        // references are set and setActive or Open switches the panel on.
        consent = &panel.addComponent<ConsentPanel>();
        consent->firstStart = firstStart;
        consent->AnalyticsYesTick = &analyticsYes;
        consent->AnalyticsNoTick = &analyticsNo;
        consent->AdsYesTick = &adsYes;
        consent->AdsNoTick = &adsNo;
        consent->ConfirmButton = &confirm;
        consent->GameSounds = &rig.sounds;
        // Only the settings' panel has somewhere to go back to; the first-start screen simply
        // closes.
        if (!firstStart) consent->Return = &back;
        if (openAtStart) panel.setActive(true);  // as the scene file has the first-start screen
        rig.step();
    }
    // Which ticks show: analytics yes, no, ads yes, no.
    std::array<bool, 4> ticks() const {
        return {analyticsYes.activeSelf(), analyticsNo.activeSelf(), adsYes.activeSelf(), adsNo.activeSelf()};
    }
    bool recording() { return rig.world.service<vt::Analytics>().recording(); }
    bool adsAllowed() { return rig.world.service<vt::AdsMediation>().allowed(); }
};

TEST(ConsentScreen, aFreshSaveOpensOnItWithNothingTickedAndNothingRecordedOrShown) {
    ConsentScreen s(true);
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_EQ(s.ticks(), (std::array<bool, 4>{false, false, false, false})) << "no answer is picked for the player";
    // The button stays disabled until both rows have an answer, and a fresh save has none.
    EXPECT_FALSE(s.confirm.interactable);
    EXPECT_FALSE(s.recording());
    EXPECT_FALSE(s.adsAllowed());
    // The event is sent on purpose without consent and must leave no trace. The banner request
    // below is checked in the same way: it is made, but nothing may become visible.
    s.rig.analytics.logEvent("GAME_HOME");
    EXPECT_TRUE(s.rig.events().empty());
    auto& ads = s.rig.world.service<vt::AdsMediation>();
    ads.showSmallBanner(2);
    EXPECT_FALSE(ads.houseAds()->state().small.visible);
}

TEST(ConsentScreen, continueWorksOnlyOnceBothRowsAreAnswered) {
    ConsentScreen s(true);
    // 1 answers yes and 0 answers no. One answered row moves its own tick only and does not enable
    // the button.
    s.consent->ChooseAnalytics(1);
    EXPECT_EQ(s.ticks(), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(s.confirm.interactable);
    {
        vt::LogCapture log;
        s.consent->Confirm();  // a script or a shortcut reaching it early
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_FALSE(s.rig.settings.has(keys::ConsentAnalytics)) << "half a choice is not stored";
    s.consent->ChooseAnalytics(0);  // a change of mind moves the tick
    s.consent->ChooseAds(1);
    EXPECT_EQ(s.ticks(), (std::array<bool, 4>{false, true, true, false}));
    EXPECT_TRUE(s.confirm.interactable);
    s.consent->Confirm();
    EXPECT_FALSE(s.panel.activeSelf());
    EXPECT_EQ(s.rig.settings.get(keys::ConsentAnalytics), 0);
    EXPECT_EQ(s.rig.settings.get(keys::ConsentAds), 1);
    EXPECT_FALSE(s.recording());
    EXPECT_TRUE(s.adsAllowed());
    // Two analytics picks, one ads pick and the accepted Confirm make four clicks. The early
    // Confirm that was refused makes no sound.
    EXPECT_EQ(s.rig.clicks.clicks, 4);
}

TEST(ConsentScreen, itOpensByTheStoredChoiceAndADamagedValueAsksAgain) {
    struct Case {
        const char* what;
        int analytics, ads;  // -2: not stored
        bool opens, recording, ads_, warns;
    };
    // The screen stays closed only when both stored values are 0 or 1. In the second and last
    // cases analytics is stored as 1, yet nothing is recorded, because one valid answer does not
    // count without the other.
    const Case cases[] = {
        {"nothing stored", -2, -2, true, false, false, false},
        {"only one answer", 1, -2, true, false, false, false},
        {"both no", 0, 0, false, false, false, false},
        {"analytics yes, ads no", 1, 0, false, true, false, false},
        {"both yes", 1, 1, false, true, true, false},
        {"a value that is neither", 1, 7, true, false, false, true},
    };
    for (const Case& c : cases) {
        // Capturing has to begin before the screen is built, since the stored choice is already
        // read during construction and the first step.
        vt::LogCapture log;
        ConsentScreen s(true, c.analytics, c.ads);
        EXPECT_EQ(s.panel.activeSelf(), c.opens) << c.what;
        EXPECT_EQ(s.recording(), c.recording) << c.what;
        EXPECT_EQ(s.adsAllowed(), c.ads_) << c.what;
        // The damaged value gives exactly one line, even though the screen, the analytics and the
        // ads all depend on the same choice. A missing value gives none.
        EXPECT_EQ(log.count("is not 0 or 1"), c.warns ? 1u : 0u) << c.what;
    }
}

TEST(ConsentScreen, aTextWhereANumberBelongsAsksAgainWithOneLine) {
    MenuRig rig;
    // Writes text under the ads key's own name, so the stored type is wrong and not just the
    // number.
    rig.settings.set(keys::TextKey{keys::ConsentAds.name, ""}, "yes");
    rig.settings.set(keys::ConsentAnalytics, 1);
    vt::LogCapture log;
    // Analytics holds a valid 1 here, but the unreadable ads value leaves the whole choice empty.
    EXPECT_FALSE(rig.world.service<Consent>().current());
    EXPECT_EQ(log.count("ConsentAds is not 0 or 1"), 1u);
}

TEST(ConsentScreen, oncePickedItStaysClosedOnTheNextStart) {
    ConsentScreen s(true);
    s.consent->ChooseAnalytics(1);
    s.consent->ChooseAds(0);
    s.consent->Confirm();
    // The next start reads the same save.
    ConsentScreen next(true, s.rig.settings.get(keys::ConsentAnalytics), s.rig.settings.get(keys::ConsentAds));
    // The second screen has a world and a store of its own, filled with the 1 and 0 read back from
    // the first. Only the stored values can therefore keep it closed.
    EXPECT_FALSE(next.panel.activeSelf());
    EXPECT_TRUE(next.recording());
    EXPECT_FALSE(next.adsAllowed());
}

TEST(ConsentScreen, aChoiceGivenForTheRunKeepsItClosedAndStoresNothing) {
    MenuRig rig;
    auto& consent = rig.world.service<Consent>();
    // The first value is analytics and the second ads. Both services follow at once, while the two
    // keys stay absent, so the choice does not outlast the run.
    consent.setForRun({false, true});
    EXPECT_EQ(consent.current(), (Choice{false, true}));
    EXPECT_FALSE(rig.world.service<vt::Analytics>().recording());
    EXPECT_TRUE(rig.world.service<vt::AdsMediation>().allowed());
    EXPECT_FALSE(rig.settings.has(keys::ConsentAnalytics));
    EXPECT_FALSE(rig.settings.has(keys::ConsentAds));
    consent.choose({true, false});  // the player's own pick then wins, and is kept
    EXPECT_EQ(consent.current(), (Choice{true, false}));
    EXPECT_EQ(rig.settings.get(keys::ConsentAnalytics), 1);
    EXPECT_EQ(rig.settings.get(keys::ConsentAds), 0);
}

TEST(PrivacyPanel, opensOnTheChoiceInForceAndOkStoresTheChangeAndGoesBack) {
    // Stores analytics yes and ads no, and leaves the panel closed so that Open is what shows it.
    ConsentScreen s(false, 1, 0, false);
    EXPECT_FALSE(s.panel.activeSelf());
    s.consent->Open();
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_EQ(s.ticks(), (std::array<bool, 4>{true, false, false, true}));
    // Both rows are already answered from the store, so OK is available without a new pick.
    EXPECT_TRUE(s.confirm.interactable);
    s.consent->ChooseAds(1);
    EXPECT_FALSE(s.adsAllowed()) << "nothing changes until OK";
    s.consent->Confirm();
    EXPECT_FALSE(s.panel.activeSelf());
    // This object was created switched off, so finding it on shows that Confirm opened the screen
    // set as Return.
    EXPECT_TRUE(s.back.activeSelf());
    EXPECT_EQ(s.rig.settings.get(keys::ConsentAds), 1);
    EXPECT_TRUE(s.adsAllowed());
    EXPECT_TRUE(s.recording());
    s.consent->Open();  // a later visit shows the new choice
    // Only the ads row was changed, so the analytics tick has to come back as it was.
    EXPECT_EQ(s.ticks(), (std::array<bool, 4>{true, false, true, false}));
}

}  // namespace
}  // namespace game::test
