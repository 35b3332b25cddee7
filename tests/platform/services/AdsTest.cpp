/*
 * Drives ads through AdsMediation and reads the outcome from the HouseAds object behind it: its
 * live state shows what is up, and captured log lines show that repeated calls change nothing.
 * Each test builds its own World, so counts and banner positions start afresh. Time moves only
 * through world.step, which lets the interstitial's timeout be checked to the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/HouseAds.hpp"

namespace vt::test {
namespace {

using Lines = std::vector<std::string>;

TEST(HouseAdsState, bannersShowWhereAskedAndEachChangeIsOneLine) {
    World world;
    AdsMediation& ads = world.addService(std::make_unique<AdsMediation>(world, AdIds{}));
    HouseAds* house = ads.houseAds();
    ASSERT_NE(house, nullptr);
    LogCapture log;
    ads.showSmallBanner(0);
    ads.showSmallBanner(0);  // no change
    ads.showMediumBanner(6);
    // Position 5 is bottom right. The banner is already up at 0, so this logs a move, not a second
    // showing.
    ads.showSmallBanner(5);
    EXPECT_TRUE(house->state().small.visible);
    EXPECT_EQ(house->state().small.position, AdPosition::BottomRight);
    EXPECT_TRUE(house->state().medium.visible);
    EXPECT_EQ(house->state().medium.position, AdPosition::Center);
    ads.hideSmallBanner();
    ads.hideSmallBanner();  // no change
    EXPECT_FALSE(house->state().small.visible);
    EXPECT_TRUE(house->state().medium.visible);  // each kind on its own
    ads.hideMediumBanner();
    // 9 lies outside 0..6, so the banner goes to the bottom, and the complaint is logged before
    // the line that says it is shown.
    ads.showSmallBanner(9);
    EXPECT_EQ(house->state().small.position, AdPosition::Bottom);
    EXPECT_EQ(log.lines(), (Lines{"ads: small banner shown at top", "ads: medium banner shown at centre",
                                  "ads: small banner moved to bottom right", "ads: small banner hidden",
                                  "ads: medium banner hidden",
                                  "ads: small banner position 9 is not one of 0..6; shown at the bottom",
                                  "ads: small banner shown at bottom"}));
}

TEST(HouseAdsState, adsNotAllowedTakeDownWhatIsUpAndShowNothingUntilAllowedAgain) {
    World world;
    AdsMediation& ads = world.addService(std::make_unique<AdsMediation>(world, AdIds{}));
    // Held by reference, so each check below reads the state as it is then, not a copy from before
    // the calls.
    const HouseAds::State& st = ads.houseAds()->state();
    ads.showSmallBanner(0);
    ads.showMediumBanner(4);
    ads.showInterstitial();
    ads.setAllowed(false);
    EXPECT_FALSE(st.small.visible);
    EXPECT_FALSE(st.medium.visible);
    EXPECT_FALSE(st.interstitial);
    ads.showSmallBanner(1);
    ads.showMediumBanner(1);
    ads.showInterstitial();
    // One frame passes, so a show that was merely put off would appear here too.
    world.step(0.1);
    EXPECT_FALSE(st.small.visible);
    EXPECT_FALSE(st.medium.visible);
    EXPECT_FALSE(st.interstitial);
    EXPECT_EQ(st.interstitialsShown, 1) << "only the one before";
    ads.setAllowed(true);
    ads.showSmallBanner(1);
    EXPECT_TRUE(st.small.visible);
}

TEST(HouseAdsState, anInterstitialStaysFiveUnscaledSecondsOrUntilDismissed) {
    World world;
    AdsMediation& ads = world.addService(std::make_unique<AdsMediation>(world, AdIds{}));
    HouseAds& house = *ads.houseAds();
    world.setTimeScale(0.0f);  // a paused game: the ad still times out
    world.step(0.1);
    LogCapture log;
    ads.showInterstitial();
    ads.showInterstitial();  // the same ad while it is up
    EXPECT_TRUE(house.state().interstitial);
    EXPECT_EQ(house.state().interstitialsShown, 1);
    // 49 frames of 0.1 s leave the ad 0.1 s short of its five seconds; the next frame brings it to
    // 5.0 and closes it.
    for (int i = 0; i < 49; ++i) world.step(0.1);  // 4.9 s
    EXPECT_TRUE(house.state().interstitial);
    world.step(0.1);
    EXPECT_FALSE(house.state().interstitial);

    ads.showInterstitial();
    world.step(1.0);
    house.dismissInterstitial();
    EXPECT_FALSE(house.state().interstitial);
    // The count goes from 1 to 2: the repeated call during the first ad added nothing.
    EXPECT_EQ(house.state().interstitialsShown, 2);
    EXPECT_EQ(log.lines(), (Lines{"ads: interstitial shown", "ads: interstitial closed after 5 s",
                                  "ads: interstitial shown", "ads: interstitial dismissed"}));
}

TEST(HouseAdsState, theAdIdentifiersComeFromTheBuildSettings) {
    World world;
    BuildSettings build;
    build.ads.banner = "banner-id";
    build.ads.rewarded = "rewarded-id";
    // The identifiers go in through AppServices and are read back from the AdsMediation service,
    // which this test doesn't add itself.
    world.addService(std::make_unique<AppServices>(world, build));
    const AdIds& ids = world.service<AdsMediation>().ids();
    EXPECT_EQ(ids.banner, "banner-id");
    EXPECT_EQ(ids.rewarded, "rewarded-id");
    EXPECT_TRUE(ids.app.empty() && ids.interstitial.empty() && ids.video.empty() && ids.mediumBanner.empty());
}

}  // namespace
}  // namespace vt::test
