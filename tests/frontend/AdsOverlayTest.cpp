// House ads on screen: banners at their position codes, and the interstitial's close button.
#include <gtest/gtest.h>

#include "frontend/gl/AdsOverlay.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"

namespace frontend::test {

using vt::AdPosition;

TEST(AdsOverlay, banners_sit_at_their_position_codes_inside_the_screen) {
    const int w = 1920, h = 1080;  // 1.5 x the reference size
    const struct {
        AdPosition p;
        float x, y;  // expected bottom left
    } cases[] = {
        {AdPosition::Top, (1920 - 480) / 2.0f, 1080 - 75},   {AdPosition::Bottom, (1920 - 480) / 2.0f, 0},
        {AdPosition::TopLeft, 0, 1080 - 75},                   {AdPosition::TopRight, 1920 - 480, 1080 - 75},
        {AdPosition::BottomLeft, 0, 0},                        {AdPosition::BottomRight, 1920 - 480, 0},
        {AdPosition::Center, (1920 - 480) / 2.0f, (1080 - 75) / 2.0f},
    };
    for (const auto& c : cases) {
        // A 320 x 50 banner grows by 1.5 to 480 x 75, so Top expects x = (1920 - 480) / 2 = 720
        // and y = 1080 - 75 = 1005, with y counted up from the bottom.
        const vt::Rect r = AdsOverlay::bannerRect(c.p, 320, 50, w, h);
        EXPECT_FLOAT_EQ(r.width, 480);
        EXPECT_FLOAT_EQ(r.height, 75);
        // All cases share these checks, so the position's number is printed to tell which one
        // failed.
        EXPECT_FLOAT_EQ(r.x, c.x) << int(c.p);
        EXPECT_FLOAT_EQ(r.y, c.y) << int(c.p);
    }
}

TEST(AdsOverlay, the_interstitial_closes_from_its_close_button_only) {
    vt::World world;
    auto& ads = world.service<vt::AdsMediation>();
    ASSERT_NE(ads.houseAds(), nullptr);
    ads.showInterstitial();
    world.step(1.0 / 60);
    ASSERT_TRUE(AdsOverlay::covering(world));
    const vt::Rect close = AdsOverlay::closeButton(1280, 720);
    // The button must lie in the upper right quarter, with its far edges still on the screen.
    EXPECT_GT(close.x, 1280 / 2);
    EXPECT_GT(close.y, 720 / 2);
    EXPECT_LE(close.x + close.width, 1280);
    EXPECT_LE(close.y + close.height, 720);
    // The middle of the screen is left of and below the button, so this press must be refused and
    // leave the ad up before the button's own centre closes it.
    EXPECT_FALSE(AdsOverlay::press(world, {640, 360}, 1280, 720));
    EXPECT_TRUE(AdsOverlay::covering(world));
    EXPECT_TRUE(AdsOverlay::press(world, close.center(), 1280, 720));
    EXPECT_FALSE(AdsOverlay::covering(world));
}

}  // namespace frontend::test
