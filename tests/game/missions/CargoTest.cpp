// Object targets (the chain, its counter and the final target's completion), the props that
// drop boxes and barrels on their five-second clock, the bursting barrel, and the rescue level's
// opening scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionScene.hpp"
#include "game/cameras/MoveScript.hpp"
#include "game/missions/Drum.hpp"
#include "game/missions/Drum1.hpp"
#include "game/missions/Drum2.hpp"
#include "game/missions/InitialObjectOfLev3.hpp"
#include "game/missions/InstantiateBox.hpp"
#include "game/missions/ObjectController.hpp"
#include "game/missions/ObjectsHander.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {

// Stands in for the gameplay controller: notes the chain's count when the level completes.
class ChainCompletionProbe : public vt::Behaviour {
    VT_TYPE(ChainCompletionProbe)
public:
    // Must be set before the level completes, because the handler below reads the count through
    // it. ChainScene sets it right after adding the probe.
    vt::Handle<ObjectsHander> chain;
    // One entry per completion message. The size tells how often the level completed, and the
    // value tells how far the count had got at that moment.
    std::vector<int> countsSeen;

    void JeepGameCompleted() { countsSeen.push_back(chain->currentTargetCount); }
};

void ChainCompletionProbe::declare(vt::TypeDecl<ChainCompletionProbe>& d) { VT_METHOD(d, JeepGameCompleted); }
VT_DEFINE_TYPE(ChainCompletionProbe)

// Notes the game time a prop reads before its first frame.
class StartTimeProbe : public vt::Behaviour {
    VT_TYPE(StartTimeProbe)
public:
    // Starts at -1, below any game time, so a probe whose start() has not run fails the ASSERT_GE
    // in the drop clock test instead of passing as a start at 0.
    double seen = -1;
    void start() override { seen = time().timeSinceStart(); }
};

void StartTimeProbe::declare(vt::TypeDecl<StartTimeProbe>&) {}
VT_DEFINE_TYPE(StartTimeProbe)

namespace {

namespace keys = game::keys;

// A complete target chain, wired by hand. Members are built in the order written, so the panel has
// to stand above the counter that is made as its child. Both displays and the ticks begin in the
// state opposite to the one expected later, so that a change seen by a test must come from the
// components.
struct ChainScene : MissionScene {
    vt::Object& timerDisplay = world.createObject("ObjectTimer");
    vt::Object& panel = world.createObject("ObjectTarget");
    vt::Text& counter = world.createObject("Count", &panel).addComponent<vt::Text>();
    vt::Object& gameplay = world.createObject("GamePlayController");
    vt::Object& chainObject = world.createObject("Targets");
    ObjectsHander* chain = nullptr;
    ChainCompletionProbe* probe = nullptr;
    // Handles rather than pointers, because reached targets are destroyed while the tests still
    // ask about them. A handle to a destroyed target gives null, which is what target() returns
    // for it.
    std::vector<vt::Handle<vt::Object>> targets;

    // `count` targets 40 m apart, the last one final; `listed` of them in Objects.
    explicit ChainScene(int count, int listed = -1) {
        timerDisplay.setActive(false);
        panel.setActive(false);
        chain = &chainObject.addComponent<ObjectsHander>();
        chain->ObjectTimer = &timerDisplay;
        chain->ObjectTarget = &panel;
        chain->TargetText = &counter;
        std::vector<vt::Object*> made;
        // Target i stands at z = 40 * (i + 1), so the first is at 40 and the third at 120. The
        // spacing lets a car enter one trigger without touching the next.
        for (int i = 0; i < count; ++i) {
            vt::Object& t = world.createObject("Target" + std::to_string(i), &chainObject);
            addTrigger(t, {0, 0, 40.0f * float(i + 1)});
            // The tick object is left switched on here. Finding it off after the first frame
            // therefore shows that the components silenced it, not the scene.
            vt::Object& tick = world.createObject("Tick", &t);
            tick.addComponent<vt::AudioSource>().setClip(
                vt::AudioClip::fromSamples("tick", std::vector<float>(4800, 0.1f)));
            made.push_back(&t);
            targets.emplace_back(&t);
        }
        // A second pass, because a target's NextObject is the one made after it and has to exist
        // already.
        for (int i = 0; i < count; ++i) {
            auto& c = made[i]->addComponent<ObjectController>();
            // True for the last index alone: with three targets, i = 2 gives 3 == 3. The last
            // target gets the gameplay object and no successor, which also keeps made[i + 1]
            // inside the vector.
            c.isFinalObj = i + 1 == count;
            if (c.isFinalObj)
                c.TruckGamePlayHandler = &gameplay;
            else
                c.NextObject = made[i + 1];
            c.objHandler = chain;
            c.Tick = made[i]->transform().find("Tick")->getComponent<vt::AudioSource>();
        }
        // With the default of -1 the whole chain is listed. ChainScene(6, 4) lists Target0 to
        // Target3, while Target4 and Target5 are merely children. A value of listed above count
        // would read past the end of made.
        for (int i = 0; i < (listed < 0 ? count : listed); ++i) chain->Objects.emplace_back(made[i]);
        probe = &gameplay.addComponent<ChainCompletionProbe>();
        probe->chain = chain;
        // The first frame runs after the references are in place, so the components start with a
        // finished chain. Tests begin one frame into the scene.
        frames(1);
    }
    vt::Object* target(int i) const { return targets[i].get(); }
    // Heard: switched on inside a live target.
    bool ticked(int i) const { return target(i) && target(i)->transform().find("Tick")->activeInHierarchy(); }
};

TEST(ObjectsHander, showsTheCounterAndTimerOneSecondInWithTheChildCountAsMaximum) {
    // Six children but only four listed: the maximum is the child count.
    ChainScene s(6, 4);
    EXPECT_FALSE(s.panel.activeSelf());
    EXPECT_FALSE(s.timerDisplay.activeSelf());
    EXPECT_EQ(s.chain->maxTargetCount, 0);
    // The waits of 0.9 s and then 0.2 s enclose the one-second mark, so the test fails if the
    // display comes too early or too late, without depending on the exact frame.
    s.seconds(0.9);
    EXPECT_FALSE(s.panel.activeSelf()) << "not before a second has passed";
    s.seconds(0.2);
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_TRUE(s.timerDisplay.activeSelf());
    EXPECT_EQ(s.chain->maxTargetCount, 6);
    EXPECT_EQ(s.counter.text(), "0 / 6");
}

TEST(ObjectsHander, startsWithOnlyTheFirstListedTargetLive) {
    // All four targets were created switched on, so the three found off were switched off during
    // the constructor's single frame.
    ChainScene s(4);
    EXPECT_TRUE(s.target(0)->activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(s.target(i)->activeSelf()) << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.ticked(i)) << "ticks are held off until reached";
}

TEST(ObjectController, aTargetReachedTicksHandsOverCountsAndGoesAfterAFewTenths) {
    ChainScene s(3);
    // Lets the one-second display delay pass first. Until then maxTargetCount is 0, and the text
    // checked below could not read "1 / 3".
    s.seconds(1.1);
    // Opened before the drive, since the line it looks for is written during the entry.
    vt::LogCapture log;
    s.driveInto(*s.target(0));
    EXPECT_TRUE(s.ticked(0));
    EXPECT_TRUE(s.target(1)->activeSelf());
    EXPECT_EQ(s.counter.text(), "1 / 3");
    EXPECT_TRUE(log.contains("NextObject Target1"));
    EXPECT_TRUE(s.probe->countsSeen.empty());
    // Two steps of 0.2 s put the checks at about 0.2 s and 0.4 s after the entry, one on each side
    // of the 0.3 s delay.
    s.seconds(0.2);
    EXPECT_NE(s.target(0), nullptr) << "still there 0.2 s later";
    s.seconds(0.2);
    EXPECT_EQ(s.target(0), nullptr) << "gone 0.3 s after the entry";
}

TEST(ObjectController, theFinalTargetCompletesBeforeTheCounterGoesUpAndSwitchesNothingOn) {
    ChainScene s(2);
    s.seconds(1.1);
    s.driveInto(*s.target(0));
    // The car has to leave before the next drive, so that reaching the second target is a new
    // entry.
    s.driveAway();
    s.driveInto(*s.target(1));
    // An ASSERT, because the next line indexes the vector and must not run when no message came.
    ASSERT_EQ(s.probe->countsSeen.size(), 1u);
    // A recorded 1 next to a final text of "2 / 2" fixes the order: message first, then count.
    // Swapping the two steps would record 2 here.
    EXPECT_EQ(s.probe->countsSeen[0], 1) << "the message comes before the count of the final target";
    EXPECT_EQ(s.counter.text(), "2 / 2");
}

TEST(ObjectController, aSecondEntryBeforeTheTargetGoesCountsNothingMore) {
    ChainScene s(2);
    s.seconds(1.1);
    s.driveInto(*s.target(0));
    s.driveAway();
    s.driveInto(*s.target(1));
    s.driveAway();
    // The final target is dereferenced again, so it must still exist. Stepping extra time between
    // these drives could let its delayed removal happen first and leave a null pointer here.
    s.driveInto(*s.target(1));
    EXPECT_EQ(s.probe->countsSeen.size(), 1u) << "completed once";
    EXPECT_EQ(s.chain->currentTargetCount, 2);
}

TEST(ObjectController, aColliderNotTaggedPlayerChangesNothing) {
    ChainScene s(2);
    // The crate goes through the same trigger as the car and differs in its tag, so the tag is
    // what the result depends on.
    vt::Object& stranger = s.makeBody("Crate", "Untagged");
    s.driveInto(*s.target(0), &stranger);
    EXPECT_FALSE(s.ticked(0));
    EXPECT_FALSE(s.target(1)->activeSelf());
    EXPECT_EQ(s.chain->currentTargetCount, 0);
}

// ---- drop props ----

struct DropScene : MissionScene {
    vt::Object& prop = world.createObject("Prop");
    vt::Object& templ = world.createObject("Template");

    DropScene() {
        templ.transform().setPosition({4, 2, 6});
        templ.setActive(false);  // kept switched off, as the levels keep it
    }
    std::size_t copies(const std::string& name) const {
        std::size_t n = 0;
        // Copies are found by the tag they take over from their template, so a test must tag the
        // template before the first drop. The name check then leaves out the template itself,
        // which lacks the "(Clone)" suffix.
        for (vt::Object* o : world.findAllWithTag("Dropped"))
            if (o->name() == name) ++n;
        return n;
    }
    // Steps of `dt` until the game time passes `until`; the frame counts of drops as they came.
    std::vector<int> dropsPerFrame(double dt, double until, const std::string& name) {
        std::vector<int> out;
        // Copies already present form the baseline, so drops made before the call are not counted
        // in its first frame.
        std::size_t before = copies(name);
        while (world.time().time < until) {
            world.step(dt);
            const std::size_t now = copies(name);
            out.push_back(int(now - before));
            before = now;
        }
        return out;
    }
};

struct DropCase {
    const char* name;
    double start;  // game time of the prop's first frame
};

class DropClock : public ::testing::TestWithParam<DropCase> {};

// Quarter-second frames make the clock exact: a prop starting at t drops on the first frame
// strictly after t + 5 (a frame lands on t + 5 itself and must wait), then every 5 s.
TEST_P(DropClock, firstDropComesOnTheFirstFrameAfterFiveSecondsThenEveryFive) {
    const DropCase c = GetParam();
    DropScene s;
    s.templ.setTag("Dropped");
    // The prop is held off until the chosen start time, because its clock runs from its own first
    // frame and not from the start of the world.
    s.prop.setActive(false);
    // Sits on the same object as the dropper, so both start in the same frame and the probe's
    // reading can serve as the origin of the expected drop times.
    auto& probe = s.prop.addComponent<StartTimeProbe>();
    s.prop.addComponent<InstantiateBox>().Box = &s.templ;
    while (s.world.time().time < c.start - 1e-9) s.world.step(0.25);
    s.prop.setActive(true);
    std::vector<double> dropTimes;
    std::size_t before = 0;
    // Seventeen seconds hold exactly three drops. If the prop starts at 3.25, they fall at 8.5,
    // 13.5 and 18.5, while a fourth at 23.5 lies beyond the end at 20.
    while (s.world.time().time < c.start + 17) {
        s.world.step(0.25);
        const std::size_t now = s.copies("Template(Clone)");
        if (now > before) dropTimes.push_back(s.world.time().time);
        before = now;
    }
    const double startedAt = probe.seen;
    // The start may read a frame later than c.start, so the expectations are built on the measured
    // time and not on the parameter.
    ASSERT_GE(startedAt, c.start);
    ASSERT_EQ(dropTimes.size(), 3u);
    EXPECT_NEAR(dropTimes[0], startedAt + 5.25, 1e-6) << "at t + 5 exactly it waits a frame";
    EXPECT_NEAR(dropTimes[1], startedAt + 10.25, 1e-6);
    EXPECT_NEAR(dropTimes[2], startedAt + 15.25, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Starts, DropClock,
                         ::testing::Values(DropCase{"FromTheStart", 0.0}, DropCase{"ThreeSecondsIn", 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DropClock, intervalsMissedInALongFrameAreMadeUpOnePerFrame) {
    DropScene s;
    s.templ.setTag("Dropped");
    s.prop.addComponent<InstantiateBox>().Box = &s.templ;
    s.world.step(0.1);  // the prop's first frame
    // Game time jumps 21 s in one frame (a frame's real length is capped, so a time scale does
    // it): the drops due at +5, +10, +15 and +20 s come one a frame from that frame on.
    s.world.setTimeScale(63);
    // A third of a second at scale 63 is 21 s of game time. Starting from 0.1 the clock reaches
    // 21.1, past the drops due at 5.1, 10.1, 15.1 and 20.1. One comes on this frame and three
    // remain owed.
    s.world.step(1.0 / 3.0);
    s.world.setTimeScale(1);
    EXPECT_EQ(s.copies("Template(Clone)"), 1u) << "one on the frame of the jump";
    // Eight frames of 0.01 s are needed to pass 0.075 s, which gives the eight entries below.
    // Ending between two frames keeps rounding from adding or losing one. The next regular drop is
    // about four seconds away, so the zeros are real.
    const std::vector<int> perFrame = s.dropsPerFrame(0.01, s.world.time().time + 0.075, "Template(Clone)");
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0})) << "then one a frame until caught up";
}

TEST(InstantiateBox, dropsASwitchedOnCopyWhereTheTemplateStands) {
    DropScene s;
    s.templ.setTag("Dropped");
    // A turn other than identity, so a copy that took just the template's position would be
    // caught. The template is also off, which makes the copy's active state a separate step of the
    // drop.
    s.templ.transform().setRotation(vt::Quat::euler(0, 30, 0));
    s.prop.addComponent<InstantiateBox>().Box = &s.templ;
    s.seconds(5.1);
    vt::Object* copy = s.world.find("Template(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_LT(vt::distance(copy->transform().position(), vt::Vec3{4, 2, 6}), 1e-4f);
    EXPECT_LT(vt::Quat::angle(copy->transform().rotation(), vt::Quat::euler(0, 30, 0)), 0.1f);
}

TEST(Drum1, dropsItsBarrelAtTheFixedPointUnturned) {
    DropScene s;
    s.templ.setTag("Dropped");
    // The template is tilted by 40 degrees and stands at (4, 2, 6), so neither the expected place
    // nor the expected rotation could have come from it.
    s.templ.transform().setRotation(vt::Quat::euler(40, 0, 0));
    s.prop.addComponent<Drum1>().drum = &s.templ;
    s.seconds(5.1);
    vt::Object* copy = s.world.find("Template(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(vt::distance(copy->transform().position(), Drum1::kDropPoint), 1e-3f);
    EXPECT_LT(vt::Quat::angle(copy->transform().rotation(), vt::Quat::identity()), 0.1f);
}

TEST(Drum2, dropsACopyOfThePickupAtItsMarkerLyingOnItsSide) {
    DropScene s;
    vt::Object& pickup = s.world.createObject("PickupBarrel");
    pickup.setTag("Pickup");
    vt::Object& marker = s.world.createObject("DropPoint");
    marker.transform().setPosition({-3, 5, 2});
    auto& drop = s.prop.addComponent<Drum2>();
    // The roles of the two fields run against their names: drum holds the marker that gives the
    // place, and DrumPosition receives the tagged object that is copied. The 90 degree roll
    // belongs to neither object.
    drop.drum = &marker;
    s.seconds(5.1);
    EXPECT_EQ(drop.DrumPosition.get(), &pickup);
    vt::Object* copy = s.world.find("PickupBarrel(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(vt::distance(copy->transform().position(), vt::Vec3{-3, 5, 2}), 1e-4f);
    EXPECT_LT(vt::Quat::angle(copy->transform().rotation(), vt::Quat::euler(0, 0, 90)), 0.1f);
}

TEST(Drum2, withNoPickupInTheSceneItDropsNothingAndSaysSoOnce) {
    DropScene s;
    vt::Object& marker = s.world.createObject("DropPoint");
    s.prop.addComponent<Drum2>().drum = &marker;
    vt::LogCapture log;
    // Sixteen seconds cover the drops due at about 5, 10 and 15 s, so three failed attempts have
    // to share a single log line.
    s.seconds(16);
    EXPECT_EQ(log.count("no object tagged Pickup"), 1u);
    vt::Object& pickup = s.world.createObject("PickupBarrel");
    pickup.setTag("Pickup");
    // Carries the clock past the drop due at about 20 s. The copy shows that the failed attempts
    // neither stopped the clock nor ended the search for a pickup.
    s.seconds(5);
    EXPECT_NE(s.world.find("PickupBarrel(Clone)"), nullptr) << "a later drop finds one";
}

// ---- the bursting barrel ----

TEST(Drum, thePlayerBurstsItAndItGoesTwoSecondsLaterWhileATrespasserDoesNothing) {
    MissionScene s;
    vt::Object& barrel = s.world.createObject("Drum");
    s.addTrigger(barrel, {0, 0, 30});
    auto& renderer = barrel.addComponent<vt::MeshRenderer>();
    vt::Object& burst = s.world.createObject("Burst", &barrel);
    burst.setActive(false);
    barrel.addComponent<Drum>().DestroyThings = &barrel;
    // The barrel owns the renderer and the burst child, so the references to them end with it.
    // After the last wait this handle alone may be asked.
    vt::Handle<vt::Object> alive = &barrel;
    vt::Object& stranger = s.makeBody("Crate", "Untagged");
    s.driveInto(barrel, &stranger);
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_TRUE(renderer.enabled());
    s.driveAway(&stranger);
    s.driveInto(barrel);
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_FALSE(renderer.enabled());
    // The checks fall at about 1.8 s and 2.2 s after the burst, on either side of the two-second
    // delay.
    s.seconds(1.8);
    EXPECT_TRUE(alive) << "still there before two seconds";
    s.seconds(0.4);
    EXPECT_FALSE(alive);
}

// ---- the rescue level's opening scene ----

struct OpeningScene : MissionScene {
    vt::Object& opening = world.createObject("OpeningScene");
    vt::Object& camera = world.createObject("OpeningCamera", &opening);
    vt::Object& actors = world.createObject("Actors", &opening);
    vt::Object& van = world.createObject("Van", &actors);
    vt::Object& hud = world.createObject("HUD");
    vt::Object& route = world.createObject("Route");

    explicit OpeningScene(int level) {
        // The level has to be stored before the scene object is switched on, because the component
        // decides on its creation whether to play.
        world.service<vt::Settings>().set(keys::SelectedTask, level);
        camera.setActive(false);
        actors.setActive(false);
        opening.setActive(false);  // built switched off, as inside a level not yet chosen
        auto& move = van.addComponent<MoveScript>();
        auto& scene = opening.addComponent<InitialObjectOfLev3>();
        scene.InitialCam = &camera;
        scene.FightingObjects = &actors;
        scene.ObjectsToHideFirst = {&hud, &route};
        scene.MoveScript = &move;
        // Comes last, after the fields are filled. While the object was off the component had not
        // been created in the running sense, so its first callback finds the camera, the actors
        // and the list ready.
        opening.setActive(true);  // the level is chosen: the scene is created
    }
};

class OpeningOffElsewhere : public ::testing::TestWithParam<int> {};

TEST_P(OpeningOffElsewhere, switchesItselfOffAtCreationAndSchedulesNothing) {
    OpeningScene s(GetParam());
    EXPECT_FALSE(s.opening.activeSelf());
    EXPECT_FALSE(s.opening.getComponent<InitialObjectOfLev3>()->isInvoking("Move"));
    EXPECT_FALSE(s.opening.getComponent<InitialObjectOfLev3>()->isInvoking("OriginalObjectsEnable"));
    EXPECT_TRUE(s.hud.activeSelf());
    EXPECT_TRUE(s.route.activeSelf());
    // Longer than the ten-second scene, so an event scheduled by mistake would have fired and
    // shown itself by now.
    s.seconds(11);
    EXPECT_TRUE(s.hud.activeSelf());
    EXPECT_FALSE(s.actors.activeSelf());
}

// Level 3 is missing because it is the one that plays the scene. Its neighbours 2 and 4 would
// catch a comparison that is off by one.
INSTANTIATE_TEST_SUITE_P(EveryOtherLevel, OpeningOffElsewhere, ::testing::Values(0, 2, 4, 5, 7, 19),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(InitialObjectOfLev3, inItsLevelShowsTheSceneTenSecondsSetsTheVanOffAtSixAndRestoresPlay) {
    OpeningScene s(3);
    EXPECT_TRUE(s.opening.activeSelf());
    EXPECT_TRUE(s.camera.activeSelf());
    EXPECT_TRUE(s.actors.activeSelf());
    EXPECT_FALSE(s.hud.activeSelf());
    EXPECT_FALSE(s.route.activeSelf());
    // A copy of the position, taken before any time passes, so the later distances measure the
    // van's own movement.
    const vt::Vec3 parked = s.van.transform().position();
    s.seconds(5.9);
    EXPECT_LT(vt::distance(s.van.transform().position(), parked), 1e-4f) << "still before 6 s";
    // Brings the scene to 7 s, one second after the van is set off, which is enough for it to pass
    // the 2 m threshold.
    s.seconds(1.1);
    EXPECT_GT(vt::distance(s.van.transform().position(), parked), 2.0f) << "driving off after 6 s";
    s.world.setTimeScale(0.5f);  // a slow motion running as the scene ends is put back to 1
    s.seconds(5.0);              // 2.5 scaled seconds: 9.5 s into the scene
    EXPECT_TRUE(s.camera.activeSelf());
    // Half a scaled second is left, which takes one real second at half speed. The wait of 1.5 s
    // therefore passes the end of the scene at 10 s.
    s.seconds(1.5);
    EXPECT_FALSE(s.camera.activeSelf());
    EXPECT_FALSE(s.actors.activeSelf());
    EXPECT_TRUE(s.hud.activeSelf());
    EXPECT_TRUE(s.route.activeSelf());
    EXPECT_FALSE(s.opening.activeSelf());
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace game::test
