// Scene hand-overs: the boot scene's timed load, the loading screen's progress bar and its
// activation past 0.8, and the sliding indicator that opens the gameplay scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FlowWorld.hpp"
#include "game/flow/FIrstSceneLoader.hpp"
#include "game/flow/LoadingManager.hpp"
#include "game/flow/LoadingSpin.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/scene/AsyncLoad.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Slider.hpp"

namespace game::test {

// The bar's value at the end of every frame it lives through.
class BarProbe : public vt::Behaviour {
    VT_TYPE(BarProbe)
public:
    // One list shared by every probe in the process, so a test has to clear it before it adds its
    // own probe.
    static std::vector<float>& seen() {
        static std::vector<float> s;
        return s;
    }
    // Reads the slider on its own object, so the probe belongs on an object that already has one.
    // Running in lateUpdate, it samples after that frame's updates.
    void lateUpdate() override { seen().push_back(getComponent<vt::Slider>()->value()); }
};
void BarProbe::declare(vt::TypeDecl<BarProbe>&) {}
VT_DEFINE_TYPE(BarProbe)

namespace {

struct WaitCase {
    float waitTime;
    const char* name;
};

class BootHandOver : public ::testing::TestWithParam<WaitCase> {};

TEST_P(BootHandOver, theSceneAtBuildPositionOneTakesOverWhenTheWaitIsOver) {
    const WaitCase c = GetParam();
    FlowWorld w;
    w.open("Boot");
    auto& loader = w.world.createObject("Boot").addComponent<FIrstSceneLoader>();
    loader.waitTime = c.waitTime;
    const double opened = w.now();
    vt::LogCapture log;
    // The limit leaves two seconds beyond the wait, so a load that never comes fails the assertion
    // below instead of looping forever.
    const double landed = w.secondsUntil("MainMenuVortrel", c.waitTime + 2);
    ASSERT_EQ(w.active(), "MainMenuVortrel");
    EXPECT_EQ(w.scenes.activeSceneIndex(), FIrstSceneLoader::kNextScene);
    EXPECT_GE(landed - opened, c.waitTime - 1e-6);
    // Up to two whole frames may be added to the wait: for 2.5 the hand-over has to land between
    // 2.5 and about 2.533 seconds. The 1e-6 absorbs rounding in the summed frame times.
    EXPECT_LE(landed - opened, c.waitTime + 2 * kFrame + 1e-6);
    EXPECT_TRUE(w.world.findPath("/MainMenuVortrelMarker"));
    EXPECT_FALSE(w.world.findPath("/BootMarker"));
    EXPECT_EQ(log.count("dropped"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, BootHandOver,
                         ::testing::Values(WaitCase{5, "default"}, WaitCase{0, "none"}, WaitCase{2.5f, "half"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FIrstSceneLoader, waitsItsDefaultFiveSecondsBeforeLoading) {
    FlowWorld w;
    w.open("Boot");
    w.world.createObject("Boot").addComponent<FIrstSceneLoader>();
    // 4.9 seconds round to 294 frames, and the 0.15 below adds 9. The 303 frames make 5.05
    // seconds, so the two checks sit on either side of the five-second default.
    w.seconds(4.9);
    EXPECT_EQ(w.active(), "Boot");
    w.seconds(0.15);
    EXPECT_EQ(w.active(), "MainMenuVortrel");
}

TEST(FIrstSceneLoader, aWaitThatIsNoNumberIsReportedAndTheNextSceneLoadsAtOnce) {
    // A NaN makes every ordered comparison false and an infinite wait never elapses, so neither
    // could end a timer by itself. Each bad value has to give exactly one log line and a load
    // within two frames.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -3.0f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        FlowWorld w;
        w.open("Boot");
        vt::LogCapture log;
        // Set after the component is added but before the first frame runs, so the loader has to
        // read the field no earlier than that frame.
        w.world.createObject("Boot").addComponent<FIrstSceneLoader>().waitTime = bad;
        w.frames(2);
        EXPECT_EQ(w.active(), "MainMenuVortrel");
        EXPECT_EQ(log.count("waitTime"), 1u);
    }
}

TEST(FIrstSceneLoader, aBoundLoadBeforeTheTimerLoadsOnceAndTheTimerIsDropped) {
    FlowWorld w;
    w.open("Boot");
    auto& loader = w.world.createObject("Boot").addComponent<FIrstSceneLoader>();
    w.frames(1);
    vt::LogCapture log;
    // One frame has run, so the default five-second wait has barely begun when both calls arrive.
    // They must end in a single hand-over, with no log line containing "dropped".
    loader.LoadScene();
    loader.LoadScene();
    w.frames(1);
    EXPECT_EQ(w.active(), "MainMenuVortrel");
    EXPECT_EQ(log.count("dropped"), 0u);
}

// ---- the loading screen ----------------------------------------------------------------------

struct LoadingScreen : FlowWorld {
    LoadingManager* manager = nullptr;
    vt::Slider* bar = nullptr;

    // The object is switched off before the manager is added and switched on only after the level
    // name and the bar are set. Without that order the manager could come alive with its fields
    // still unset.
    explicit LoadingScreen(std::string levelName = "GamePlayVortrel", bool withBar = true) {
        open("Boot");
        vt::Object& o = world.createObject("Loading");
        o.setActive(false);
        manager = &o.addComponent<LoadingManager>();
        manager->LevelName = std::move(levelName);
        if (withBar) {
            bar = &world.createObject("Bar").addComponent<vt::Slider>();
            manager->loadingSlider = bar;
        }
        o.setActive(true);
    }
};

struct ProgressCase {
    float progress;
    bool activates;
};

TEST(LoadingManager, eachProgressReportShowsOnTheBarAndOnlyProgressPastEightTenthsActivates) {
    // 0.8f is the boundary and must still hold the scene back. nextafter gives the very next float
    // above it, which must already release it, so the comparison has to be a strict "greater than"
    // in float precision.
    const ProgressCase cases[] = {{0.0f, false}, {0.5f, false}, {0.79f, false}, {0.8f, false},
                                  {std::nextafter(0.8f, 1.0f), true}, {0.9f, true}, {1.0f, true}};
    // Every case gets a fresh screen, because an activation allowed by one report would still be
    // set when the next case looked at it.
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.progress);
        LoadingScreen s;
        s.frames(1);  // start: the load begins, held
        ASSERT_TRUE(s.manager->asyncOper);
        ASSERT_FALSE(s.manager->asyncOper->allowSceneActivation);
        s.manager->progressUpdate(c.progress);
        EXPECT_FLOAT_EQ(s.bar->value(), c.progress);
        EXPECT_EQ(s.manager->asyncOper->allowSceneActivation, c.activates);
    }
}

TEST(LoadingManager, exactlyEightTenthsWaitsAndTheNextReportAboveItActivates) {
    LoadingScreen s;
    s.frames(1);
    s.manager->progressUpdate(0.8f);
    EXPECT_FALSE(s.manager->asyncOper->allowSceneActivation);
    // Repeating the boundary value must not release the scene either: what counts is the value
    // reported, not the number of reports.
    s.manager->progressUpdate(0.8f);
    EXPECT_FALSE(s.manager->asyncOper->allowSceneActivation);
    s.manager->progressUpdate(0.81f);
    EXPECT_TRUE(s.manager->asyncOper->allowSceneActivation);
}

TEST(LoadingManager, theBarFollowsTheLoadUpwardsAndTheLoadedSceneReplacesTheLoadingScreen) {
    LoadingScreen s;
    // The samples are static and may hold values from an earlier test, which would break the check
    // for a rising bar.
    BarProbe::seen().clear();
    s.bar->object().addComponent<BarProbe>();
    s.secondsUntil("GamePlayVortrel", 3);
    ASSERT_EQ(s.active(), "GamePlayVortrel");
    const std::vector<float>& seen = BarProbe::seen();
    // With fewer than two samples the loop below would compare nothing and pass without proving
    // anything.
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // The probe disappears with the loading screen, so the last sample is what the bar showed in
    // its final frame. It has to lie past the threshold that lets the scene activate.
    EXPECT_GT(seen.back(), LoadingManager::kActivateAbove);
    EXPECT_TRUE(s.world.findPath("/GamePlayVortrelMarker"));
    EXPECT_FALSE(s.world.findPath("/Loading"));
}

TEST(LoadingManager, withoutABarTheLoadStillCompletes) {
    LoadingScreen s("GamePlayVortrel", false);
    s.secondsUntil("GamePlayVortrel", 3);
    EXPECT_EQ(s.active(), "GamePlayVortrel");
}

TEST(LoadingManager, aSecondStartWhileLoadingKeepsTheFirstLoad) {
    LoadingScreen s;
    s.frames(1);
    // Kept as a pointer so that the check after the second start compares identity: the manager
    // must still hold this very load, not a new one for the same scene.
    vt::AsyncLoad* first = s.manager->asyncOper;
    vt::LogCapture log;
    s.manager->startLoading();
    EXPECT_EQ(s.manager->asyncOper, first);
    EXPECT_FALSE(first->failed());
    EXPECT_EQ(log.count("already loading"), 1u);
    s.secondsUntil("GamePlayVortrel", 3);
    EXPECT_EQ(s.active(), "GamePlayVortrel");
}

TEST(LoadingManager, aSceneThatIsNotInTheBuildListLeavesTheLoadingScreenWithOneLineSaying) {
    // Capturing starts before the screen is built, so a line logged during its set-up counts too.
    // The 60 frames that follow show that the failure is reported once and not again each frame.
    vt::LogCapture log;
    LoadingScreen s("NoSuchScene");
    s.seconds(1);
    EXPECT_EQ(s.active(), "Boot");
    EXPECT_TRUE(s.world.findPath("/Loading"));
    EXPECT_EQ(log.count("did not load"), 1u);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.0f);
}

// ---- the sliding indicator -------------------------------------------------------------------

struct SpinCase {
    float startX;
    int steps;  // moves before the step that loads
};

TEST(LoadingSpin, itsStartPositionSetsHowManyHalfSecondStepsPassBeforeTheGameplaySceneLoads) {
    // A step moves the indicator by 10 while its x is below 0 and loads the scene once x has
    // reached 0. From -15 it goes to -5 and then 5, so two moves pass and the third step loads.
    // From -100 it takes ten moves to reach 0, and the eleventh step loads.
    const SpinCase cases[] = {{-100, 10}, {0, 0}, {5, 0}, {-15, 2}, {-10, 1}};
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.startX);
        FlowWorld w;
        w.open("MainMenuVortrel");
        vt::Object& o = w.world.createObject("LoadingSpin");
        o.transform().setLocalPosition({c.startX, 7, -2});
        const float interval = o.addComponent<LoadingSpin>().interval;  // the indicator goes with the scene
        // The handle turns false once the object is gone, so the loop below can go on stepping
        // after the scene change without touching a destroyed indicator.
        vt::Handle<vt::Object> indicator = &o;
        const double started = w.now();
        vt::LogCapture log;
        std::vector<float> xs;
        // The longest case needs eleven half-second steps, about 5.9 seconds at most, so ten
        // seconds is reached only when the load does not happen.
        while (w.active() != "GamePlayVortrel" && w.now() < started + 10) {
            w.frames(1);
            if (indicator) xs.push_back(indicator->transform().localPosition().x);
        }
        ASSERT_EQ(w.active(), "GamePlayVortrel");
        const double took = w.now() - started;
        // Each step waits until more than `interval` has gathered, so a frame beyond it.
        const int steps = c.steps + 1;
        EXPECT_GE(took, steps * interval);
        // Each step may run up to two frames over its interval. For -100 that allows between 5.5
        // and about 5.87 seconds over eleven steps.
        EXPECT_LE(took, steps * (interval + 2 * kFrame));
        ASSERT_FALSE(xs.empty());
        // The loading step does not move the indicator, so the last position seen counts only the
        // moves: -15 + 2 * 10 = 5.
        EXPECT_FLOAT_EQ(xs.back(), c.startX + float(c.steps) * 10);
        EXPECT_EQ(log.count("dropped"), 0u);
    }
}

TEST(LoadingSpin, aStepMovesOnlyAlongLocalXAndWaitsWhileTimeIsFrozen) {
    FlowWorld w;
    w.open("MainMenuVortrel");
    vt::Object& o = w.world.createObject("LoadingSpin");
    o.transform().setLocalPosition({-100, 7, -2});
    o.addComponent<LoadingSpin>();
    // 36 frames pass the first half-second step but stop well short of the second, so exactly one
    // move of 10 is due.
    w.seconds(0.6);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, -90);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 7);
    EXPECT_FLOAT_EQ(o.transform().localPosition().z, -2);
    // Frames still run at time scale 0, here 180 of them, but scaled time stands still. An
    // indicator counting frames or real time would have moved on.
    w.world.setTimeScale(0);
    w.seconds(3);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, -90);
    EXPECT_EQ(w.active(), "MainMenuVortrel");
}

TEST(LoadingSpin, aRefusedLoadIsAskedForOnceNotEveryStep) {
    FlowWorld w(false);
    w.open("MainMenuVortrel");
    vt::Object& o = w.world.createObject("LoadingSpin");
    o.addComponent<LoadingSpin>();
    vt::LogCapture log;
    // Three seconds span several half-second steps, so asking again at each step would log the
    // quoted scene name more than once.
    w.seconds(3);
    EXPECT_EQ(log.count("\"GamePlayVortrel\""), 1u);
}

}  // namespace
}  // namespace game::test
