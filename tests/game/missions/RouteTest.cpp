// The checkpoint route: one live checkpoint at a time, the counter, the leg timer, the final
// checkpoint's completion, the start line and the fourth level's scripted stop.
#include <gtest/gtest.h>

#include <vector>

#include "MissionScene.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/CheckPointHander.hpp"
#include "game/missions/CheckPointStart.hpp"
#include "game/missions/Timer.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/SoundCueFlash.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {

// Stands in for the gameplay controller: notes what the route looked like when the level was
// completed.
class CompletionProbe : public vt::Behaviour {
    VT_TYPE(CompletionProbe)
public:
    // A copy of the route's state at the moment of the call. The same Reset goes on to change both
    // the counter and the timer, so reading them afterwards would not show the order.
    struct Seen {
        int count;
        float timerValue;
        bool timerRunning;
    };
    vt::Handle<CheckPointHander> route;
    vt::Handle<Timer> timer;
    std::vector<Seen> seen;

    // Both handles are used unchecked, so the scene must set them before a final checkpoint can be
    // reached.
    void JeepGameCompleted() { seen.push_back({route->currentTargetCount, timer->CurrentTime, timer->isRunning}); }
};

void CompletionProbe::declare(vt::TypeDecl<CompletionProbe>& d) {
    // The checkpoint holds only the gameplay object and knows nothing of this class, so the method
    // has to be registered under its name to be reached. The real TruckGamePlay is called through
    // the same field in the last test.
    VT_METHOD(d, JeepGameCompleted);
}
VT_DEFINE_TYPE(CompletionProbe)

namespace {

namespace keys = game::keys;

vt::AudioClip testClip(const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f)); }

// A complete route with its HUD. Members are created in the order they are declared, so a parent
// such as `hud` or `routeObject` must stand above its children. The plain pointers are filled in
// the constructor body.
struct RouteScene : MissionScene {
    vt::Object& hud = world.createObject("Canvas");
    vt::Object& panel = world.createObject("CheckPointTarget", &hud);
    vt::Text& counter = world.createObject("Counter", &panel).addComponent<vt::Text>();
    vt::Object& timerObject = world.createObject("LegTimer", &hud);
    Timer* timer = nullptr;
    vt::Object& gameplay = world.createObject("GamePlayController");
    CompletionProbe* probe = nullptr;
    vt::Object& routeObject = world.createObject("Route");
    CheckPointHander* route = nullptr;
    // Plain pointers, valid only while the checkpoint lives. Outside the fourth level an entered
    // checkpoint is destroyed after 0.4 s, so a test that looks at it later must take a handle
    // first, and cp(), tick() and rendered() must not be called for it any more.
    std::vector<vt::Object*> cps;
    vt::Object& release = world.createObject("ReleaseScreen", &hud);
    vt::Object& crowd = world.createObject("CrowdScreen", &hud);
    vt::Object& paused = world.createObject("PausedScreen", &hud);

    // `count` checkpoints 40 m apart, the last one final; `listed` of them in CheckPoints.
    explicit RouteScene(int count, int listed = -1, int level = 0) {
        // The level index counts from 0, so 3 selects the fourth level. It is stored before the
        // first frame so that the route's components find it from their start.
        world.service<vt::Settings>().set(keys::SelectedTask, level);
        // Off to begin with, so that finding the panel on later shows the route switched it on.
        panel.setActive(false);
        release.setActive(false);
        crowd.setActive(false);
        paused.setActive(false);
        auto& timerText = timerObject.addComponent<vt::Text>();
        timer = &timerObject.addComponent<Timer>();
        timer->TimerText = &timerText;
        route = &routeObject.addComponent<CheckPointHander>();
        route->CheckPointTarget = &panel;
        route->TargetText = &counter;
        for (int i = 0; i < count; ++i) {
            vt::Object& cp = world.createObject("CP" + std::to_string(i), &routeObject);
            addTrigger(cp, {0, 0, 40.0f * float(i + 1)});
            cp.addComponent<vt::MeshRenderer>();
            vt::Object& tick = world.createObject("Tick", &cp);
            auto& source = tick.addComponent<vt::AudioSource>();
            source.setClip(testClip("tick"));
            cps.push_back(&cp);
        }
        // A second loop, because each checkpoint points to the one after it and that must already
        // exist.
        for (int i = 0; i < count; ++i) {
            auto& c = cps[i]->addComponent<CheckPointController>();
            c.NextCheckPoint = i + 1 < count ? cps[i + 1] : nullptr;
            // Every checkpoint has a different allowance, 600, 1200, 1800 and so on, so the
            // timer's value tells which checkpoint set it.
            c.NextCPTime = 600.0f * float(i + 1);
            c.isFinal = i + 1 == count;
            c.CPH = route;
            c.gameplay = &gameplay;
            c.ChTimer = timer;
            c.RealsePerSonScreen = &release;
            c.Janta = &crowd;
            c.PausedScreen = &paused;
            c.Tick = cps[i]->transform().find("Tick")->getComponent<vt::AudioSource>();
        }
        // The default of -1 lists them all. A smaller number leaves the rest as children of the
        // route that are missing from its list.
        for (int i = 0; i < (listed < 0 ? count : listed); ++i) route->CheckPoints.push_back(cps[i]);
        probe = &gameplay.addComponent<CompletionProbe>();
        probe->route = route;
        probe->timer = timer;
        // The first frame starts the route: it shows the panel, writes the counter and leaves only
        // the first listed checkpoint on. The list and the links above must be complete by then.
        frames(1);
    }

    CheckPointController& cp(int i) const { return *cps[i]->getComponent<CheckPointController>(); }
    vt::AudioSource& tick(int i) const { return *cp(i).Tick; }
    bool rendered(int i) const { return cps[i]->getComponent<vt::MeshRenderer>()->enabled(); }
};

TEST(CheckPointHander, startsWithTheFirstCheckpointLiveAndTheChildCountAsMaximum) {
    // Five children but only three listed: the maximum is still the child count.
    RouteScene s(5, 3);
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_EQ(s.counter.text(), "0 / 5");
    EXPECT_EQ(s.route->maxTargetCount, 5);
    EXPECT_TRUE(s.cps[0]->activeSelf());
    EXPECT_FALSE(s.cps[1]->activeSelf());
    EXPECT_FALSE(s.cps[2]->activeSelf());
    EXPECT_TRUE(s.cps[3]->activeSelf());  // unlisted ones are left as they are
    EXPECT_FALSE(s.cp(0).Tick->object().activeSelf());
}

TEST(CheckPointController, reachingTheLiveCheckpointTicksAdvancesCountsAndRestartsTheLegTimer) {
    RouteScene s(3);
    // Must exist before the drive, since it is the entry itself that writes the message.
    vt::LogCapture log;
    vt::Handle<vt::Object> first = s.cps[0];
    s.driveInto(*s.cps[0]);
    const double entered = s.now();
    EXPECT_TRUE(s.tick(0).object().activeSelf());
    EXPECT_TRUE(s.tick(0).isPlaying());
    EXPECT_FALSE(s.rendered(0));
    EXPECT_TRUE(log.contains("object is :CP0"));
    // Entering does not switch the next checkpoint on; that waits for Reset.
    EXPECT_FALSE(s.cps[1]->activeSelf());

    s.seconds(0.25);  // Reset ran at 0.2 s
    EXPECT_TRUE(s.cps[1]->activeSelf());
    EXPECT_EQ(s.counter.text(), "1 / 3");
    EXPECT_TRUE(s.timer->isRunning);
    // The timer loses 60 a second from the moment Reset sets it. At 0.25 s after the entry it has
    // run for 0.05 s and should read about 597. The tolerance of 8 allows roughly 0.13 s of frame
    // rounding.
    EXPECT_NEAR(s.timer->CurrentTime, 600.0f - 60.0f * float(s.now() - entered - 0.2), 8.0f);
    EXPECT_TRUE(first);  // the trigger stays until 0.4 s after the entry

    // Taken while the checkpoint still exists, as tick() goes through it.
    vt::Handle<vt::Object> tickObject = s.tick(0).object().handle();
    while (s.now() < entered + 0.38) s.frames(1);
    EXPECT_TRUE(first);
    s.seconds(0.05);
    EXPECT_FALSE(first);
    // The tick (and the sparks it carries) stays where the checkpoint stood a while longer.
    ASSERT_TRUE(tickObject);
    EXPECT_TRUE(tickObject->activeInHierarchy());
    while (s.now() < entered + 1.45) s.frames(1);
    // The tick object outlives the checkpoint it was created under: it is still there 1.45 s after
    // the entry and gone about 0.1 s later.
    EXPECT_TRUE(tickObject);
    s.seconds(0.1);
    EXPECT_FALSE(tickObject);
    EXPECT_TRUE(s.probe->seen.empty());

    s.driveInto(*s.cps[1]);
    s.seconds(0.25);
    EXPECT_EQ(s.counter.text(), "2 / 3");
    EXPECT_TRUE(s.cps[2]->activeSelf());
    // The second checkpoint's own allowance replaces what was left of the first; it is not added
    // to it.
    EXPECT_NEAR(s.timer->CurrentTime, 1200.0f, 20.0f);
}

TEST(CheckPointController, aColliderWithoutThePlayerTagChangesNothing) {
    RouteScene s(2);
    vt::Object& other = s.makeBody("Traffic", "Untagged");
    s.driveInto(*s.cps[0], &other);
    // Well past the 0.2 s at which a Reset would have run, so a late reaction would show as well.
    s.seconds(1);
    EXPECT_TRUE(s.rendered(0));
    EXPECT_FALSE(s.tick(0).object().activeSelf());
    EXPECT_EQ(s.counter.text(), "0 / 2");
    EXPECT_FALSE(s.cps[1]->activeSelf());
    EXPECT_FALSE(s.timer->isRunning);
}

TEST(CheckPointController, theFinalCheckpointCompletesBeforeTheCounterAndTheLegTimerMove) {
    // With a single checkpoint the first is also the final one, so the counter and the timer are
    // still untouched when completion is called.
    RouteScene s(1);
    s.driveInto(*s.cps[0]);
    s.seconds(0.25);
    ASSERT_EQ(s.probe->seen.size(), 1u);
    EXPECT_EQ(s.probe->seen[0].count, 0);
    EXPECT_FALSE(s.probe->seen[0].timerRunning);
    EXPECT_EQ(s.probe->seen[0].timerValue, 0.0f);
    // ...and the same Reset then counted and restarted the timer with the final allowance.
    EXPECT_EQ(s.route->currentTargetCount, 1);
    EXPECT_EQ(s.counter.text(), "1 / 1");
    EXPECT_TRUE(s.timer->isRunning);
    // Set to 600 and falling by 60 a second, the timer cannot have dropped to 540 this soon after
    // Reset.
    EXPECT_GT(s.timer->CurrentTime, 540.0f);
}

TEST(CheckPointController, aCheckpointCountsOnceWhenEnteredAgainBeforeItGoes) {
    RouteScene s(2);
    s.driveInto(*s.cps[0]);
    s.driveAway();
    s.driveInto(*s.cps[0]);
    // Leaves time for a second Reset to run, had the second entry started one; the counter would
    // then read 2.
    s.seconds(1);
    EXPECT_EQ(s.counter.text(), "1 / 2");
    s.driveInto(*s.cps[1]);
    s.driveAway();
    s.driveInto(*s.cps[1]);
    s.seconds(1);
    // The second checkpoint is the final one, so entering it twice must still complete the level
    // only once.
    EXPECT_EQ(s.probe->seen.size(), 1u);
    EXPECT_EQ(s.counter.text(), "2 / 2");
}

TEST(CheckPointController, withSoundMadeVisibleEachCheckpointsTickFlashesTheCueFrame) {
    for (const int preset : {1, 0}) {
        RouteScene s(2);
        // Stored before the flash component is added, so the component meets the chosen value from
        // its first frame.
        s.world.service<vt::Settings>().set(keys::SoundVisible, preset);
        vt::Object& frame = s.world.createObject("Frame", &s.hud);
        s.hud.addComponent<game::SoundCueFlash>().Frame = frame.handle();
        s.seconds(0.1);
        ASSERT_FALSE(frame.activeSelf());
        s.driveInto(*s.cps[0]);
        EXPECT_EQ(frame.activeSelf(), preset == 1) << preset;
        s.driveAway();
        // Longer than the flash, and also longer than the 0.2 s until Reset, so the next
        // checkpoint is live when the player drives into it.
        s.seconds(0.5);
        EXPECT_FALSE(frame.activeSelf()) << "a quarter second, " << preset;
        s.driveInto(*s.cps[1]);
        EXPECT_EQ(frame.activeSelf(), preset == 1) << "the next checkpoint, " << preset;
    }
}

// The stop is a fixed sequence measured from the entry: the release screen at once, the crowd
// screen in its place at 2 s, and the paused screen 5 s after that, at 7 s. Each change is checked
// 0.05 s before and after its time.
TEST(CheckPointController, inTheFourthLevelACheckpointRunsTheScriptedStopInstead) {
    RouteScene s(3, -1, /*level*/ 3);
    s.driveInto(*s.cps[0]);
    const double entered = s.now();
    EXPECT_TRUE(s.release.activeSelf());
    EXPECT_FALSE(s.crowd.activeSelf());
    EXPECT_TRUE(s.tick(0).object().activeSelf());
    EXPECT_FALSE(s.rendered(0));

    // Waits for a time counted from the entry, not from the previous wait, so frame rounding does
    // not pile up over the seven seconds.
    auto until = [&](double t) { while (s.now() < entered + t) s.frames(1); };
    until(1.95);
    EXPECT_TRUE(s.release.activeSelf());
    EXPECT_FALSE(s.crowd.activeSelf());
    until(2.05);
    EXPECT_FALSE(s.release.activeSelf());
    EXPECT_TRUE(s.crowd.activeSelf());
    EXPECT_FALSE(s.paused.activeSelf());
    until(6.95);
    EXPECT_FALSE(s.paused.activeSelf());
    until(7.05);
    EXPECT_TRUE(s.paused.activeSelf());

    // The route did not move.
    EXPECT_EQ(s.counter.text(), "0 / 3");
    EXPECT_FALSE(s.cps[1]->activeSelf());
    // In the other levels the checkpoint would have been destroyed after 0.4 s; here it stays,
    // which makes the repeated entry below possible.
    EXPECT_TRUE(s.cps[0]->activeInHierarchy());
    EXPECT_FALSE(s.timer->isRunning);

    // Every further entry repeats the stop.
    s.driveAway();
    s.driveInto(*s.cps[0]);
    EXPECT_TRUE(s.release.activeSelf());
    s.seconds(2.1);
    EXPECT_FALSE(s.release.activeSelf());
    EXPECT_EQ(s.counter.text(), "0 / 3");
}

// The marker is given its particles but no sound, so it has to find the AudioSource on its own
// object. The particles start switched on, and the first frame must hide them.
struct StartLine : MissionScene {
    vt::Object& line = world.createObject("StartLine");
    vt::Object& particles = world.createObject("Particles", &line);
    CheckPointStart& marker = line.addComponent<CheckPointStart>();
    vt::AudioSource& cheer = line.addComponent<vt::AudioSource>();
    StartLine() {
        cheer.setPlayOnAwake(false);
        // A looping clip does not end by itself, so silence after the celebration shows that the
        // marker stopped it.
        cheer.setLoop(true);
        cheer.setClip(testClip("cheer"));
        marker.Particals = &particles;
        marker.celebrationTime = 1.5f;
        frames(1);
    }
};

TEST(CheckPointStart, celebratesForItsTimeAtGoThenGoesASecondLater) {
    StartLine s;
    vt::Handle<vt::Object> line = &s.line;
    EXPECT_FALSE(s.particles.activeSelf());
    // Time alone must not set off the celebration; only StartEvent does.
    s.seconds(3);
    EXPECT_FALSE(s.particles.activeSelf());
    EXPECT_FALSE(s.cheer.isPlaying());

    // With a celebration of 1.5 s, particles and sound end 1.5 s after this call and the line is
    // destroyed at 2.5 s. Each moment is checked just before and just after.
    s.marker.StartEvent();
    const double go = s.now();
    EXPECT_TRUE(s.particles.activeSelf());
    EXPECT_TRUE(s.cheer.isPlaying());
    while (s.now() < go + 1.45) s.frames(1);
    EXPECT_TRUE(s.particles.activeSelf());
    s.seconds(0.1);
    EXPECT_FALSE(s.particles.activeSelf());
    EXPECT_FALSE(s.cheer.isPlaying());
    while (s.now() < go + 2.45) s.frames(1);
    EXPECT_TRUE(line);
    s.seconds(0.1);
    EXPECT_FALSE(line);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Uses the real TruckGamePlay where the other tests use the probe, so it covers the whole path
// from the trigger through Reset to the completion panel and the stored progress.
TEST(CheckPointController, theFinalCheckpointCompletesTheLevelOnTheGameplayController) {
    MissionScene s;
    auto& settings = s.world.service<vt::Settings>();
    vt::Object& startPoint = s.world.createObject("StartPoint");
    // The start point is the player's own position, so being placed there at the start of the
    // level does not move him.
    startPoint.transform().setPosition(s.player.transform().position());
    vt::Object& level = s.world.createObject("Level0");
    auto& info = level.addComponent<LevelInfoRickShaw>();
    info.RickShawPosition = &startPoint;
    // Far more than the second or so this test runs, so the level cannot end by running out of
    // time.
    info.LevelTime = 100;
    vt::Object& panel = s.world.createObject("GameComplete");
    vt::Object& controllerObject = s.world.createObject("GamePlayController");
    auto& gameplay = controllerObject.addComponent<TruckGamePlay>();
    gameplay.TLevels = {&level};
    gameplay.RickShaws = {&s.player};
    gameplay.GameCompleteController = &panel;

    vt::Object& routeObject = s.world.createObject("Route", &level);
    // No target panel or counter text is set here, so the route has to work without them.
    auto& route = routeObject.addComponent<CheckPointHander>();
    vt::Object& hud = s.world.createObject("LegTimer");
    auto& timer = hud.addComponent<Timer>();
    timer.TimerText = &hud.addComponent<vt::Text>();
    vt::Object& cp = s.world.createObject("Finish", &routeObject);
    s.addTrigger(cp, {0, 0, 60});
    vt::Object& tick = s.world.createObject("Tick", &cp);
    auto& checkpoint = cp.addComponent<CheckPointController>();
    checkpoint.isFinal = true;
    checkpoint.CPH = &route;
    checkpoint.ChTimer = &timer;
    checkpoint.gameplay = &controllerObject;
    checkpoint.Tick = &tick.addComponent<vt::AudioSource>();
    route.CheckPoints = {&cp};
    s.frames(1);
    gameplay.gameStart = true;  // the countdown's "Go"

    s.driveInto(cp);
    const double entered = s.now();
    while (s.now() < entered + 1.15) s.frames(1);
    // Reset runs 0.2 s after the entry and the panel follows a second later, at about 1.2 s, so it
    // is still off at 1.15 s and on 0.1 s later.
    EXPECT_FALSE(panel.activeSelf());
    s.seconds(0.1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(gameplay.levelOver());
    // Completing the first level, index 0, moves the stored progress on to 1.
    EXPECT_EQ(settings.get(keys::lockFrom), 1);
}

}  // namespace
}  // namespace game::test
