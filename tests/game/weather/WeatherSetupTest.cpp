// A level's weather: which particles and screen effects come on, when, and the quality preset.
#include <gtest/gtest.h>

#include <string>

#include "WeatherRig.hpp"
#include "game/weather/RainEffect.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "game/weather/WeatherScript.hpp"
#include "game/weather/WeatherScriptForMain.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/ui/Image.hpp"

namespace game::test {
namespace {

// The two flags are independent, and the four rows below cover every combination of them.
struct FlagsCase {
    const char* name;
    bool snow;
    bool rain;
};

class WeatherFlags : public ::testing::TestWithParam<FlagsCase> {};

// The checks follow the clock: first the setup, then a moment just before the rain particles are
// due, then one just after. Of the four rows, only the clear one hides the snow effect, and only
// the rainy ones touch the quality level.
TEST_P(WeatherFlags, snowAtOnceRainAfterItsWaitAndTheMatchingScreenEffect) {
    const FlagsCase c = GetParam();
    WeatherRig s(c.snow, c.rain);
    // Laid out switched on, so a clear level has to hide them.
    s.snowEffect.setActive(true);
    s.snowParticles.setActive(true);
    s.rainParticles.setActive(true);
    // Read before the first frame, because rain changes the level as soon as the enabler starts.
    const int qualityBefore = s.world.service<vt::QualitySettings>().level();
    s.frames(2);
    EXPECT_EQ(s.snowParticles.activeSelf(), c.snow);
    EXPECT_FALSE(s.rainParticles.activeSelf());
    // Rain wins the screen; the snow effect is left as laid out when it rains.
    EXPECT_EQ(s.overlay.activeSelf(), c.rain);
    EXPECT_EQ(s.snowEffect.activeSelf(), c.snow || c.rain);
    EXPECT_EQ(s.world.service<vt::QualitySettings>().level(),
              c.rain ? WeatherEnabler::kRainQualityLevel : qualityBefore);

    // A tenth of a second is six frames, enough to keep both checks clear of rounding around the
    // moment the rain falls.
    s.until(WeatherScriptForMain::kRainDelay - 0.1);
    EXPECT_FALSE(s.rainParticles.activeSelf());
    s.until(WeatherScriptForMain::kRainDelay + 0.1);
    EXPECT_EQ(s.rainParticles.activeSelf(), c.rain);
    EXPECT_EQ(s.snowParticles.activeSelf(), c.snow);
}

INSTANTIATE_TEST_SUITE_P(Levels, WeatherFlags,
                         ::testing::Values(FlagsCase{"clear", false, false}, FlagsCase{"snow", true, false},
                                           FlagsCase{"rain", false, true}, FlagsCase{"snowAndRain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherSetup, theRainLowersTheQualityPresetEvenFromTheHighest) {
    WeatherRig s(false, true);
    // Set before the first frame, so the enabler has to override a choice already made. The
    // highest level is the last index, one less than the count.
    s.world.service<vt::QualitySettings>().setLevel(vt::QualitySettings::kCount - 1);
    s.frames(1);
    EXPECT_EQ(s.world.service<vt::QualitySettings>().level(), WeatherEnabler::kRainQualityLevel);
    EXPECT_FALSE(s.world.service<vt::QualitySettings>().shadows());
}

// Two clocks run side by side here: the particles wait from the scene's start, the overlay from
// its own. With the default times the overlay is half built about 10 s after it starts and full
// after 15 s.
TEST(WeatherSetup, rainParticlesWaitEighteenSecondsWhileTheOverlayRunsItsOwnCycle) {
    WeatherRig s(false, true);
    s.frames(1);
    // The overlay starts on the frame after it is switched on; its dry spell is counted from there.
    s.frames(1);
    const double overlayStart = s.now();
    s.until(overlayStart + s.rain->repeatTime + s.rain->waitTime / 2);
    EXPECT_GT(s.image->color.a, 0.3f);
    EXPECT_FALSE(s.rainParticles.activeSelf());
    s.until(overlayStart + s.rain->repeatTime + s.rain->waitTime + 0.2);
    // Guards the checks below: with a shorter rain delay the particles could rightly be falling
    // already, and finding them off would mean nothing.
    ASSERT_LT(s.now(), WeatherScriptForMain::kRainDelay);
    EXPECT_TRUE(s.button.activeSelf()) << "the screen is full before the rain falls";
    EXPECT_FALSE(s.rainParticles.activeSelf());
    s.until(WeatherScriptForMain::kRainDelay + 0.1);
    EXPECT_TRUE(s.rainParticles.activeSelf());
}

// Built by hand instead of with the rig, because here the enabler has to be created before the
// main weather. Its request arrives before that component's start, so the start must not hide the
// particles without regard to what was asked.
TEST(WeatherSetup, anEnablerThatStartsBeforeTheMainWeatherStillGetsItsSnow) {
    vt::World world;
    vt::Object& level = world.createObject("Level");
    auto& enabler = level.addComponent<WeatherEnabler>();
    enabler.SnowWeatherOn = true;
    vt::Object& main = world.createObject("Weather");
    vt::Object& snow = world.createObject("Snow", &main);
    auto& weather = main.addComponent<WeatherScriptForMain>();
    weather.SnowParticals = &snow;
    // The enabler asks first, as if its start ran first; the main weather's start follows.
    weather.SnowWeaterOn();
    world.step(kFrame);
    EXPECT_TRUE(snow.activeSelf());
}

// With nothing to receive the request, the enabler has to finish its start and report the gap
// once, not fail on a missing object.
TEST(WeatherSetup, aWeatherFlagWithoutTheMainWeatherLogsOneLine) {
    vt::World world;
    vt::Object& level = world.createObject("Level");
    level.addComponent<WeatherEnabler>().RainWeatherOn = true;
    vt::LogCapture log;
    world.step(kFrame);
    EXPECT_EQ(log.count("no WeatherScriptForMain"), 1u);
}

// The script looks at 0, 2, 4, 6 and 8 seconds, so the weather is applied at the first look after
// the enabler appears: 5 gives 6, and 6.5 gives 8.
struct PollCase {
    const char* name;
    double appearsAt;  // seconds after the behaviour's start; negative: there from the start
    double appliedAt;
};

class WeatherScriptPolling : public ::testing::TestWithParam<PollCase> {};

// The enabler's flags are the opposite of the script's own, so applying them shows in both
// objects: the rain comes on and the snow goes off.
TEST_P(WeatherScriptPolling, looksEveryTwoSecondsUntilAnEnablerExistsThenAppliesItOnce) {
    const PollCase c = GetParam();
    vt::LogCapture quiet;  // the enabler's own complaint: this scene has no main weather
    vt::World world;
    vt::Object& holder = world.createObject("Weather2");
    vt::Object& snow = world.createObject("Snow", &holder);
    vt::Object& rain = world.createObject("Rain", &holder);
    auto& script = holder.addComponent<WeatherScript>();
    script.SnowParticals = &snow;
    script.RainParticals = &rain;
    script.SnowOn = true;  // its own state until an enabler says otherwise
    script.RainOn = false;
    vt::Object& level = world.createObject("Level");
    auto& enabler = level.addComponent<WeatherEnabler>();
    enabler.SnowWeatherOn = false;
    enabler.RainWeatherOn = true;
    // An enabler on an inactive level is not found by the search, so switching the level on later
    // stands for a level that loads late.
    if (c.appearsAt >= 0) level.setActive(false);

    world.step(kFrame);  // the script's start, at 0
    bool appeared = c.appearsAt < 0;
    // A negative time means that the rain has not been seen yet; the loop then records only the
    // first frame that shows it.
    double appliedAt = appeared ? 0.0 : -1.0;
    // Twelve seconds reach well past the latest expected time of 8, leaving room for further looks
    // if the script failed to stop.
    while (world.time().time < 12.0) {
        // The margin keeps rounding in the summed time from making the level appear a frame late,
        // which matters when it is due just before a look.
        if (!appeared && world.time().time >= c.appearsAt - 1e-9) {
            level.setActive(true);
            appeared = true;
        }
        world.step(kFrame);
        if (appliedAt < 0 && rain.activeSelf()) appliedAt = world.time().time;
    }
    // Two frames of slack cover the offset between a look falling due and the loop reading the
    // clock after its step.
    EXPECT_NEAR(appliedAt, c.appliedAt, 2 * kFrame) << c.name;
    EXPECT_FALSE(snow.activeSelf());
    EXPECT_FALSE(script.isInvoking("WeatherScriptDetection")) << "it stops looking once applied";
    EXPECT_TRUE(script.weatherDetecter);
}

INSTANTIATE_TEST_SUITE_P(Appearances, WeatherScriptPolling,
                         ::testing::Values(PollCase{"fromTheStart", -1, 0}, PollCase{"afterOneSecond", 1, 2},
                                           PollCase{"afterFiveSeconds", 5, 6}, PollCase{"afterSixAndAHalf", 6.5, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The script's own flags must take effect without an enabler, and the repeated look must still be
// scheduled at the end, ready for one that comes later.
TEST(WeatherScript, keepsItsOwnStateWhileNoEnablerExists) {
    vt::World world;
    vt::Object& holder = world.createObject("Weather2");
    vt::Object& snow = world.createObject("Snow", &holder);
    vt::Object& rain = world.createObject("Rain", &holder);
    auto& script = holder.addComponent<WeatherScript>();
    script.SnowParticals = &snow;
    script.RainParticals = &rain;
    script.SnowOn = false;
    script.RainOn = true;
    // Five seconds, long enough for the looks at 2 and 4 seconds to find nothing.
    for (int i = 0; i < 300; ++i) world.step(kFrame);
    EXPECT_FALSE(snow.activeSelf());
    EXPECT_TRUE(rain.activeSelf());
    EXPECT_TRUE(script.isInvoking("WeatherScriptDetection"));
}

}  // namespace
}  // namespace game::test
