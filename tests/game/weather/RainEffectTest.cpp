// The windscreen cycle: dry spell, build-up, full with the button, the wipe, and round again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WeatherRig.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/RainEffect.hpp"
#include "game/weather/WiperSweep.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game::test {
namespace {

// Frames until the cleaning button shows, or -1 within `limit` frames.
int framesUntilButton(OverlayRig& s, int limit) {
    // The check follows the step, so the smallest answer is 1, which is also what a button that
    // was already showing gives.
    for (int i = 1; i <= limit; ++i) {
        s.frames(1);
        if (s.button.activeSelf()) return i;
    }
    return -1;
}

TEST(RainEffect, staysDryAndClearForTheWholeDrySpell) {
    OverlayRig s;
    s.frames(1);
    // The last step begins more than two frames before the end of the dry spell and so finishes
    // more than one frame before it. Rounding in the clock cannot push a check over the boundary.
    while (s.now() < s.rain->repeatTime - 2 * kFrame) {
        s.frames(1);
        ASSERT_EQ(s.alpha(), 0.0f) << s.now();
        ASSERT_FALSE(s.button.activeSelf()) << s.now();
        ASSERT_FALSE(s.rain->raining) << s.now();
    }
    s.until(s.rain->repeatTime + kFrame);
    EXPECT_TRUE(s.rain->raining);
}

// Times are in seconds of the scaled clock: repeatTime is the dry spell before the rain and
// waitTime the build-up that follows.
struct BuildCase {
    const char* name;
    float waitTime;
    float repeatTime;
};

class RainBuildUp : public ::testing::TestWithParam<BuildCase> {};

TEST_P(RainBuildUp, fillsInStepWithScaledTimeAndShowsTheButtonWhenTheBuildUpEnds) {
    const BuildCase c = GetParam();
    // Capture begins before the rig is built, so a message about the build-up time is caught
    // however early it is logged.
    vt::LogCapture log;
    OverlayRig s(c.waitTime, c.repeatTime);
    s.frames(1);
    // The expected length is held to the span of 10: a waitTime of 14 gives 10, while 6 stays 6.
    const float build = std::min(c.waitTime, RainEffect::kAlphaSpan);
    s.until(c.repeatTime + kFrame);
    ASSERT_TRUE(s.rain->raining);
    const double buildStart = s.now();
    float last = s.alpha();
    while (s.rain->raining) {
        s.frames(1);
        // The step just taken may have ended the build-up, and the button is then meant to show.
        // These checks hold only while it is still raining.
        if (s.rain->raining) {
            ASSERT_FALSE(s.button.activeSelf()) << "button during the build-up at " << s.now();
            ASSERT_GE(s.alpha(), last);
            // Cover grows in a straight line, so 3 s into the build-up the alpha is 0.3. The
            // tolerance of 0.02 equals 0.2 s of rain, or 12 frames.
            ASSERT_NEAR(s.alpha(), float(s.now() - buildStart) / RainEffect::kAlphaSpan, 0.02f) << s.now();
        }
        last = s.alpha();
        // Turns a build-up that never ends into a failure instead of an endless loop. The 6 s case
        // gives up at 5 + 6 + 2 = 13 s.
        ASSERT_LT(s.now(), c.repeatTime + build + 2.0) << "the build-up never ended";
    }
    EXPECT_NEAR(s.now() - buildStart, build, 3 * kFrame);
    EXPECT_TRUE(s.button.activeSelf());
    // The last value is the build-up's time over the fixed span of 10: a shorter build-up ends on a
    // screen only partly covered (6 s: 0.6).
    EXPECT_NEAR(s.alpha(), build / RainEffect::kAlphaSpan, 0.02f);
    EXPECT_TRUE(s.rain->covered());
    EXPECT_EQ(log.count("would fill the screen before it ends"), c.waitTime > RainEffect::kAlphaSpan ? 1u : 0u);
}

// The case name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Times, RainBuildUp,
                         ::testing::Values(BuildCase{"defaults", 10, 5}, BuildCase{"shortBuildUp", 6, 5},
                                           BuildCase{"shortDrySpell", 10, 1},
                                           // Past the alpha's span it would never fill; it is held to it.
                                           BuildCase{"tooLongBuildUp", 14, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RainEffect, theCoveredScreenWaitsForThePress) {
    OverlayRig s;
    // With the default times this is 5 + 10 + 0.5 = 15.5 s, half a second after the screen should
    // be full.
    s.until(s.rain->repeatTime + s.rain->waitTime + 0.5);
    ASSERT_TRUE(s.rain->covered());
    s.until(s.now() + 30);
    EXPECT_TRUE(s.rain->covered());
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_FALSE(s.wiper.activeSelf());
}

TEST(RainEffect, withSoundMadeVisibleTheCoveredScreensButtonSaysCleanTheScreen) {
    for (const int preset : {1, 0}) {
        OverlayRig s;
        s.world.addService(std::make_unique<vt::Settings>(s.world)).set(game::keys::SoundVisible, preset);
        // The label is a child of the button, so a hidden button hides it whatever the preset.
        // Once the button shows, with the preset at 0, only the label's own state can keep it
        // hidden.
        vt::Object& cue = s.world.createObject("CleanCue", &s.button);
        s.rain->CleanCue = cue.handle();
        s.frames(1);
        EXPECT_FALSE(cue.activeInHierarchy()) << "dry: no button, no label";
        s.until(s.rain->repeatTime + s.rain->waitTime + 0.5);
        ASSERT_TRUE(s.rain->covered());
        EXPECT_EQ(cue.activeInHierarchy(), preset == 1) << preset;
    }
}

TEST(RainEffect, theWipeClearsOneHundredthAFrameThenTheDrySpellStartsAgain) {
    OverlayRig s;
    s.until(s.rain->repeatTime + s.rain->waitTime + 0.5);
    ASSERT_TRUE(s.rain->covered());
    s.rain->RainCleaning();
    EXPECT_TRUE(s.wiper.activeSelf());
    EXPECT_FALSE(s.button.activeSelf());
    int frames = 0;
    float last = s.alpha();
    while (s.rain->cleaning) {
        s.frames(1);
        ++frames;
        // The first frame after the press leaves the alpha alone and the later ones lower it by
        // one step. The frame that ends the wipe is left out and judged by the final alpha of 0
        // below.
        if (s.rain->cleaning) {
            // Each frame the alpha steps down by the wipe's share of the span.
            ASSERT_NEAR(last - s.alpha(), frames == 1 ? 0.0f : RainEffect::kWipeStep / RainEffect::kAlphaSpan, 1e-4f)
                << frames;
        }
        last = s.alpha();
        ASSERT_LT(frames, 200);
    }
    // Span over step gives the number of lowering frames. A step of one hundredth of the span
    // makes it 100, and the two extra frames allowed cover the start and end of the wipe.
    const int expected = int(RainEffect::kAlphaSpan / RainEffect::kWipeStep);
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 2);
    EXPECT_EQ(s.alpha(), 0.0f);
    EXPECT_FALSE(s.wiper.activeSelf());
    EXPECT_FALSE(s.button.activeSelf());
    // The new dry spell is measured from the end of the wipe, not from the press or the start of
    // the world. The 0.1 s on either side is 6 frames.
    const double dryFrom = s.now();
    s.until(dryFrom + s.rain->repeatTime - 0.1);
    EXPECT_FALSE(s.rain->raining);
    EXPECT_EQ(s.alpha(), 0.0f);
    s.until(dryFrom + s.rain->repeatTime + 0.1);
    EXPECT_TRUE(s.rain->raining);
    // And it fills again.
    EXPECT_GT(framesUntilButton(s, int((s.rain->waitTime + 1) / kFrame)), 0);
}

TEST(RainEffect, pausedTheRainStandsStillButAWipeRunsOn) {
    OverlayRig s;
    s.until(s.rain->repeatTime + s.rain->waitTime / 2);
    const float half = s.alpha();
    ASSERT_GT(half, 0.3f);
    // At this scale 600 frames advance the rain's clock by 0.001 s. At normal speed they would be
    // 10 s, enough to finish the build-up.
    s.world.setTimeScale(0.0001f);
    s.frames(600);
    EXPECT_NEAR(s.alpha(), half, 0.01f);
    EXPECT_FALSE(s.button.activeSelf());

    // until() waits on the scaled clock, so the normal scale has to come back first: at the paused
    // one a single second would take 600,000 frames.
    s.world.setTimeScale(1);
    s.until(s.rain->repeatTime + s.rain->waitTime + 0.5);
    ASSERT_TRUE(s.rain->covered());
    s.rain->RainCleaning();
    s.world.setTimeScale(0.0001f);
    // The wipe is counted in frames and not in seconds, so it finishes even at the paused scale.
    // The three extra frames leave room for its start and end.
    s.frames(int(RainEffect::kAlphaSpan / RainEffect::kWipeStep) + 3);
    EXPECT_FALSE(s.rain->cleaning);
    EXPECT_EQ(s.alpha(), 0.0f);
}

TEST(RainEffect, aPressBeforeTheScreenIsFullIsIgnoredWithOneLine) {
    OverlayRig s;
    // Two seconds into the build-up, when the screen is only about a fifth covered.
    s.until(s.rain->repeatTime + 2);
    ASSERT_TRUE(s.rain->raining);
    vt::LogCapture log;
    s.rain->RainCleaning();
    EXPECT_FALSE(s.rain->cleaning);
    EXPECT_FALSE(s.wiper.activeSelf());
    EXPECT_EQ(log.count("cleaning pressed while"), 1u);
    // The build-up carries on to full as if nothing had happened.
    EXPECT_GT(framesUntilButton(s, int((s.rain->waitTime + 1) / kFrame)), 0);
    EXPECT_EQ(s.alpha(), 1.0f);
}

// "Local Time Backup" and "Alpha" go out every frame, at the debug level only.
TEST(RainEffect, logsItsProgressEveryFrameAtTheDebugLevelOnly) {
    // The minimum level is shared by the whole process, so it is kept here and put back at the
    // end. Otherwise later tests would run at the debug level.
    const vt::LogLevel before = vt::Log::minimumLevel();
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        vt::Log::setMinimumLevel(debug ? vt::LogLevel::Debug : vt::LogLevel::Info);
        vt::LogCapture log;
        OverlayRig s;
        s.frames(1);
        // Lines from the rig's first frame are dropped, so the counts below cover exactly the 120
        // frames that follow.
        log.clear();
        const int frames = 120;
        s.frames(frames);
        EXPECT_EQ(log.count("Local Time Backup "), debug ? std::size_t(frames) : 0u);
        EXPECT_EQ(log.count("Alpha "), debug ? std::size_t(frames) : 0u);
        s.until(s.rain->repeatTime + 0.5);
        // The text is spelled as the code logs it. It appears once, when the rain starts, and at
        // both levels, unlike the two per-frame lines.
        EXPECT_EQ(log.count("Raning True"), 1u);
    }
    vt::Log::setMinimumLevel(before);
}

TEST(RainEffect, theCycleBeginsWhenTheOverlayIsFirstSwitchedOn) {
    OverlayRig s;
    s.overlay.setActive(false);
    // These 600 frames are 10 s, twice the dry spell. A cycle counted from the start of the world
    // would already be raining when the overlay comes on.
    s.frames(600);
    s.overlay.setActive(true);
    const double on = s.now();
    s.until(on + s.rain->repeatTime - 0.2);
    EXPECT_FALSE(s.rain->raining);
    s.until(on + s.rain->repeatTime + 0.2);
    EXPECT_TRUE(s.rain->raining);
}

TEST(WiperSweep, sweepsAcrossAndBackFramePerFrame) {
    vt::World world;
    vt::Object& blade = world.createObject("Wiper");
    auto& rect = blade.addComponent<vt::RectTransform>();
    auto& sweep = blade.addComponent<WiperSweep>();
    world.step(kFrame);
    // Starts at 1 because the step above was already the first frame of the pass. A pass of 30
    // frames would be that one and 29 more.
    for (int i = 1; i < sweep.framesPerPass; ++i) world.step(kFrame);
    EXPECT_NEAR(sweep.anchorX(), sweep.to, 1e-4f);
    // The blade's position is the midpoint of its two anchors and its width is the gap between
    // them, so both anchors have to move together.
    EXPECT_NEAR((rect.anchorMin.x + rect.anchorMax.x) / 2, sweep.to, 1e-4f);
    for (int i = 0; i < sweep.framesPerPass; ++i) world.step(kFrame);
    EXPECT_NEAR(sweep.anchorX(), sweep.from, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.x - rect.anchorMin.x, sweep.width, 1e-4f);
}

}  // namespace
}  // namespace game::test
