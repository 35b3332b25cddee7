// The finish and fail triggers: what each does at once, what follows and when, and what they
// leave to the gameplay controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MissionScene.hpp"
#include "game/missions/ColliderEnter.hpp"
#include "game/missions/CollidersTouch.hpp"
#include "game/missions/EventScript.hpp"
#include "game/missions/Fan.hpp"
#include "game/missions/FinishPoint.hpp"
#include "game/missions/FinishPointShark.hpp"
#include "game/missions/LevControllerT.hpp"
#include "game/missions/LevelFail.hpp"
#include "game/missions/PlanHandler.hpp"
#include "game/missions/PlayerHide.hpp"
#include "game/missions/WappointCollisionScript.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/sound/AudioHandler.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/Animator.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/vehicle/PathFollower.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {

// Stands in for the gameplay controller's message handlers: records what arrives, and when.
class EndLog : public vt::Behaviour {
    // The log sits on the same object as the real gameplay controller, so a message sent to that
    // object reaches it too. A typical test drives a body into a trigger, notes the time, checks
    // what happened at once, and then uses the log to see which message came later and when.
    VT_TYPE(EndLog)
public:
    struct Entry {
        std::string message;
        double at;
    };
    std::vector<Entry> entries;
    // The world time is kept with each message, so a test can check the delay as well as the
    // order.
    void JeepGameCompleted() { entries.push_back({"JeepGameCompleted", time().time}); }
    void FinalGameComplete() { entries.push_back({"FinalGameComplete", time().time}); }
    void GameOver() { entries.push_back({"GameOver", time().time}); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.message);
        return out;
    }
};

// Messages are sent by name, so each handler must be listed here as well as written in the class.
// A new message to record needs both.
void EndLog::declare(vt::TypeDecl<EndLog>& d) {
    VT_METHOD(d, JeepGameCompleted);
    VT_METHOD(d, FinalGameComplete);
    VT_METHOD(d, GameOver);
}
VT_DEFINE_TYPE(EndLog)

namespace {

using Names = std::vector<std::string>;

// Heading in degrees about the vertical axis: 0 when facing +z and 90 when facing +x. The result
// wraps at 180, so subtracting two readings only works while the turn between them stays clear of
// that point.
float yawOf(const vt::Object& o) {
    const vt::Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * vt::kRad2Deg;
}

// The samples are all alike; tests tell clips apart by name.
vt::AudioClip tone(const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(48000, 0.1f)); }

// A gameplay controller object: the real controller, switched off (only its level-end handling
// and lives matter here), and the log of the messages it receives.
struct EndScene : MissionScene {
    vt::Object& controllerObject = world.createObject("GamePlayController");
    TruckGamePlay& gameplay = controllerObject.addComponent<TruckGamePlay>();
    EndLog& log = controllerObject.addComponent<EndLog>();
    // A body without the player's tag, driven into the triggers to show who they ignore.
    vt::Object& traffic = makeBody("Traffic", "Untagged");

    EndScene() { gameplay.setEnabled(false); }
};

struct FinishScene : EndScene {
    vt::Object& finish = world.createObject("Finish");
    vt::Object& camera = world.createObject("FinishCamera");
    vt::Object& particles = world.createObject("Particles");
    vt::Object& brakeObject = world.createObject("Brake");
    vt::Button& brake = brakeObject.addComponent<vt::Button>();
    vt::AudioSource& sound = finish.addComponent<vt::AudioSource>();
    vt::Rigidbody& body = *player.getComponent<vt::Rigidbody>();

    FinishScene() {
        addTrigger(finish, {0, 0, 40});
        // Turned off before the first frame, so a playing sound later can only have been started
        // by the finish.
        sound.setPlayOnAwake(false);
        sound.setClip(tone("cheer"));
        auto& fp = finish.addComponent<FinishPoint>();
        fp.GamePlay = &controllerObject;
        fp.finishcamera = &camera;
        fp.BrakButton = &brakeObject;
        fp.Particals = &particles;
        // Camera and particles start hidden, so seeing them on after the entry shows that the
        // trigger did it.
        camera.setActive(false);
        particles.setActive(false);
        body.setKinematic(false);  // a car the finish can freeze
        // The first frame runs before any car moves, so the trigger's component has started when
        // the entry comes.
        frames(1);
    }
};

TEST(FinishPoint, theCameraAndParticlesComeOnAtOnceAndTheCompletionFollowsFourSecondsAfterTheEntry) {
    FinishScene s;
    s.driveInto(s.finish);
    // Taken straight after the entry; the delays below are measured from this moment. Each one is
    // bracketed: nothing yet 0.05 s before it is due, and done about 0.05 s after.
    const double entered = s.now();
    EXPECT_TRUE(s.camera.activeSelf());
    EXPECT_TRUE(s.particles.activeSelf());
    EXPECT_TRUE(s.brake.held()) << "the car brakes as if the player held the brake";
    EXPECT_TRUE(s.sound.isPlaying());
    EXPECT_EQ(s.finish.getComponent<FinishPoint>()->PlayerCar.get(), &s.player);
    while (s.now() < entered + 0.95) s.frames(1);
    // Between the entry and 1 s the car still moves under physics, so it can brake to a stop
    // before it is frozen.
    EXPECT_FALSE(s.body.isKinematic);
    s.seconds(0.1);
    EXPECT_TRUE(s.body.isKinematic) << "held where it stopped from 1 s on";
    while (s.now() < entered + 3.95) s.frames(1);
    EXPECT_TRUE(s.log.entries.empty());
    s.seconds(0.1);
    ASSERT_EQ(s.log.names(), Names{"JeepGameCompleted"});
    // Timers can only fire on a frame, so the tolerance is one and a half frames, about 0.025 s.
    EXPECT_NEAR(s.log.entries[0].at - entered, 4.0, 1.5 * kFrame);
}

TEST(FinishPoint, otherCarsCrossWithoutEffect) {
    FinishScene s;
    s.driveInto(s.finish, &s.traffic);
    // Longer than the four-second delay, so a completion started by mistake would have arrived by
    // now.
    s.seconds(5);
    EXPECT_FALSE(s.camera.activeSelf());
    EXPECT_FALSE(s.brake.held());
    EXPECT_TRUE(s.log.entries.empty());
}

struct SharkScene : EndScene {
    vt::Object& water = world.createObject("WaterFinish");
    vt::Object& controls = world.createObject("Controls");
    vt::Object& ambienceObject = world.createObject("Ambience");
    vt::AudioSource& ambience = ambienceObject.addComponent<vt::AudioSource>();
    vt::AudioSource& cheers = addHappySound();

    SharkScene() {
        world.service<vt::Settings>().set(keys::SelectedTask, 16);  // a level that keeps the scene's clip
        controls.setTag("RCC_Canves");
        ambience.setClip(tone("waves"));
        ambience.setLoop(true);
        ambienceObject.addComponent<AudioHandler>().audiosource = &ambience;
        addTrigger(water, {0, 0, 40});
        // No references are handed over here, unlike in the finish scene above: the component has
        // to reach the controls, the ambience and the cheering source by itself.
        water.addComponent<FinishPointShark>();
        frames(1);
        // Started by hand after the first frame. The test asserts that it is playing before the
        // entry, as the silence checked afterwards would otherwise prove nothing.
        ambience.play();
    }
};

TEST(FinishPointShark, theControlsAndAmbienceGoAtOnceAndTheCompletionFollowsTwoSecondsLater) {
    SharkScene s;
    ASSERT_TRUE(s.ambience.isPlaying());
    s.driveInto(s.water);
    const double entered = s.now();
    EXPECT_FALSE(s.controls.activeSelf());
    EXPECT_FALSE(s.ambience.isPlaying());
    // The clip's name is checked as well as the playing state, since the source must have been
    // given the splash sound and not merely started.
    EXPECT_TRUE(s.cheers.isPlaying() && s.cheers.clip().name() == "splash");
    while (s.now() < entered + 1.95) s.frames(1);
    EXPECT_TRUE(s.log.entries.empty());
    s.seconds(0.1);
    EXPECT_EQ(s.log.names(), Names{"JeepGameCompleted"});
}

TEST(FinishPointShark, anotherObjectSplashingInChangesNothing) {
    SharkScene s;
    s.driveInto(s.water, &s.traffic);
    // Outlasts the two-second delay, so a completion wrongly started would be in the log.
    s.seconds(3);
    EXPECT_TRUE(s.controls.activeSelf());
    EXPECT_TRUE(s.ambience.isPlaying());
    EXPECT_FALSE(s.cheers.isPlaying());
    EXPECT_TRUE(s.log.entries.empty());
}

struct DoorScene : EndScene {
    vt::Object& trigger = world.createObject("DoorTrigger");
    vt::Object& door = world.createObject("LeftDoor");
    vt::Animator& doorAnimator = door.addComponent<vt::Animator>();
    vt::Object& walker = makeBody("Passenger", "Human");
    // The walking animator is on a child of the body that enters, so the trigger has to look below
    // the arriving object to stop it.
    vt::Object& legs = world.createObject("Legs", &walker);
    vt::Animator& walk = legs.addComponent<vt::Animator>();

    DoorScene() {
        addTrigger(trigger, {0, 0, 40});
        auto& w = trigger.addComponent<WappointCollisionScript>();
        w.GameplayControler = &controllerObject;
        w.leftDoor = &door;
        frames(1);
    }
};

TEST(WappointCollisionScript, theDoorStaysShutUntilThePassengerArrivesThenTheLevelCompletesTwoSecondsLater) {
    DoorScene s;
    // The scene never switches the door's animator off; the script does so in the first frame,
    // which keeps the door shut.
    EXPECT_FALSE(s.doorAnimator.enabled());
    s.driveInto(s.trigger);  // the car itself opens nothing
    // The car leaves before the walker comes, so the walker's arrival is judged alone.
    s.driveAway();
    EXPECT_FALSE(s.doorAnimator.enabled());
    s.driveInto(s.trigger, &s.walker);
    const double arrived = s.now();
    EXPECT_TRUE(s.doorAnimator.enabled());
    EXPECT_FALSE(s.walk.enabled()) << "the walker stops walking at the door";
    while (s.now() < arrived + 1.95) s.frames(1);
    EXPECT_TRUE(s.log.entries.empty());
    s.seconds(0.1);
    // A passenger's arrival sends FinalGameComplete, where the two finish points above send
    // JeepGameCompleted.
    EXPECT_EQ(s.log.names(), Names{"FinalGameComplete"});
}

struct RaceCase {
    const char* name;
    // Each tag becomes a new body that crosses the line and leaves again before the next one
    // comes.
    std::vector<const char*> arrivals;  // tags, in order
    Names messages;
    bool playerWin, enemyWin;
};

TEST(LevControllerT, theFirstOfThePlayerAndTheRivalDecidesTheRaceOnce) {
    // The first "Player" or "RacerCollider" settles the result and later arrivals change neither
    // the flags nor the log. With the rival first, the player's later crossing still leaves a
    // single GameOver and PlayerWin false.
    const RaceCase cases[] = {
        {"rival first", {"RacerCollider", "Player"}, {"GameOver"}, false, true},
        {"player first", {"Player", "RacerCollider"}, {"FinalGameComplete"}, true, false},
        {"a bystander does not decide", {"Untagged", "Player", "Player"}, {"FinalGameComplete"}, true, false},
        {"the rival twice", {"RacerCollider", "RacerCollider", "Player"}, {"GameOver"}, false, true},
    };
    for (const RaceCase& c : cases) {
        EndScene s;
        vt::Object& line = s.world.createObject("RaceFinish");
        s.addTrigger(line, {0, 0, 40});
        auto& race = line.addComponent<LevControllerT>();
        s.frames(1);
        for (const char* tag : c.arrivals) {
            // A new body is made even when a tag repeats, so two "Player" entries are two
            // different cars. The race must remember that it was decided, not which object
            // crossed.
            vt::Object& car = s.makeBody(std::string("Car") + tag, tag);
            s.driveInto(line, &car);
            s.driveAway(&car);
        }
        EXPECT_EQ(s.log.names(), c.messages) << c.name;
        EXPECT_EQ(race.PlayerWin, c.playerWin) << c.name;
        EXPECT_EQ(race.EnemyWin, c.enemyWin) << c.name;
    }
}

// Lives left, then entries into the zone: what the level shows after each.
struct LivesCase {
    int lives;
    // One entry per crossing, so the list is one longer than the number of lives: the crossing
    // that ends the level is the one made with none left.
    std::vector<bool> overAfterEntry;
};

TEST(LevelFail, eachEntrySpendsALifeAndRespawnsTheCarUntilNoneIsLeftThenTheLevelEnds) {
    // With 2 lives the first entry leaves 1, the second leaves 0 and the third ends the level.
    // With 0 lives the very first entry ends it.
    const LivesCase cases[] = {{1, {false, true}}, {0, {true}}, {2, {false, false, true}}};
    for (const LivesCase& c : cases) {
        EndScene s;
        vt::Object& respawn = s.world.createObject("Respawn");
        respawn.transform().setPosition({0, 0, 200});
        vt::Object& zone = s.world.createObject("Drop");
        s.addTrigger(zone, {0, 0, 40});
        zone.addComponent<LevelFail>();
        auto& vehicle = s.player.addComponent<vt::VehicleController>();
        // The vehicle is there only for its engine volume cap, so its own driving is kept from
        // moving the car.
        vehicle.setEnabled(false);
        s.gameplay.SelectedRickShaw = &s.player;
        s.gameplay.CheckPoint = &respawn;
        s.gameplay.CarLife = c.lives;
        s.frames(1);
        int lives = c.lives;
        for (std::size_t i = 0; i < c.overAfterEntry.size(); ++i) {
            const std::string at = std::to_string(c.lives) + " lives, entry " + std::to_string(i + 1);
            s.driveInto(zone);
            s.frames(1);
            EXPECT_EQ(s.gameplay.levelOver(), c.overAfterEntry[i]) << at;
            if (!c.overAfterEntry[i]) {
                // The expected count drops inside the check, so it only goes down for entries that
                // respawn the car.
                EXPECT_EQ(s.gameplay.CarLife, --lives) << at;
                // The respawn point is at z = 200, far from the zone at z = 40, so a respawned car
                // does not land in the trigger again.
                EXPECT_LT(vt::distance(s.player.transform().position(), {0, 0, 200}), 1e-3f) << at;
                EXPECT_FALSE(s.player.getComponent<vt::Rigidbody>()->isKinematic) << at << ": released again";
                EXPECT_EQ(vehicle.engineSoundVolumeCap, 1.0f) << at;
                s.driveAway();
            } else {
                // The last entry finds no life to spend and must leave the count at 0, not take it
                // to -1.
                EXPECT_EQ(s.gameplay.CarLife, 0) << at;
                EXPECT_EQ(vehicle.engineSoundVolumeCap, 0.0f) << at << ": the engine falls silent";
            }
        }
    }
}

TEST(LevelFail, otherObjectsFallThroughWithoutCostingALife) {
    EndScene s;
    vt::Object& zone = s.world.createObject("Drop");
    s.addTrigger(zone, {0, 0, 40});
    zone.addComponent<LevelFail>();
    // One life is enough to tell the outcomes apart: a wrongly charged entry would show 0.
    s.gameplay.CarLife = 1;
    s.frames(1);
    s.driveInto(zone, &s.traffic);
    EXPECT_EQ(s.gameplay.CarLife, 1);
    EXPECT_FALSE(s.gameplay.levelOver());
}

TEST(Fan, turnsEighteenDegreesASecondOfScaledTimeAndFailsTheLevelOnContact) {
    EndScene s;
    vt::Object& fanObject = s.world.createObject("Fan");
    s.addTrigger(fanObject, {0, 0, 40});
    fanObject.addComponent<Fan>().TruckGamePlay = &s.controllerObject;
    s.frames(1);
    const float before = yawOf(fanObject);
    s.seconds(2);
    // 2 s at 18 degrees a second is 36 degrees, well short of where the heading wraps.
    EXPECT_NEAR(yawOf(fanObject) - before, 36.0f, 0.5f);
    // Nearly stopped but not zero. 120 frames are 2 s of unscaled time, so the fan should turn 18
    // * 2 * 0.0001 = 0.0036 degrees, within the 0.01 allowed. A fan that ignored the scale would
    // turn 36.
    s.world.setTimeScale(0.0001f);
    const float paused = yawOf(fanObject);
    s.frames(120);
    EXPECT_NEAR(yawOf(fanObject), paused, 0.01f);
    s.world.setTimeScale(1);
    s.driveInto(fanObject, &s.traffic);
    EXPECT_TRUE(s.log.entries.empty());
    s.driveInto(fanObject);
    EXPECT_EQ(s.log.names(), Names{"GameOver"});
}

TEST(PlanHandler, thePlayerSetsThePlaneOnItsPath) {
    EndScene s;
    vt::Object& plane = s.world.createObject("Plane");
    auto& path = plane.addComponent<vt::PathFollower>();
    plane.transform().setPosition({0, 50, 0});
    // The first point is the plane's own position and the second lies straight ahead along z, so
    // progress can be read from z alone.
    path.points = {{0, 50, 0}, {0, 50, 400}};
    // Off before the first frame, so the plane waits at its start until the player arrives.
    path.setEnabled(false);
    vt::Object& trigger = s.world.createObject("PlaneStart");
    s.addTrigger(trigger, {0, 0, 40});
    trigger.addComponent<PlanHandler>().Plan = &plane;
    s.frames(1);
    s.driveInto(trigger, &s.traffic);
    EXPECT_FALSE(path.enabled());
    s.driveInto(trigger);
    EXPECT_TRUE(path.enabled());
    s.seconds(1);
    // Checks real movement and not just the enabled flag: a follower switched on without usable
    // points would stay at z = 0.
    EXPECT_GT(plane.transform().position().z, 1.0f);
}

TEST(PlayerHide, theMonsterSwallowsThePlayerAndTheLevelFailsAMomentLater) {
    EndScene s;
    vt::Object& monster = s.world.createObject("Monster");
    monster.transform().setPosition({0, 0, 20});
    monster.addComponent<vt::BoxCollider>().setSize({6, 6, 6});
    monster.addComponent<PlayerHide>();
    vt::AudioSource& cheers = s.addHappySound();
    // A car moving under physics, so it meets the monster's solid collider.
    vt::Object& car = s.world.createObject("Car");
    car.setTag("Player");
    car.transform().setPosition({0, 0, 8});
    auto& body = car.addComponent<vt::Rigidbody>();
    // There is no ground in this scene; without gravity the car keeps its height and meets the
    // monster head on.
    body.setUseGravity(false);
    car.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
    s.frames(1);
    body.setVelocity({0, 0, 15});
    // Negative means not swallowed yet. The loop stops at the first frame that finds the car
    // hidden, and that time starts the fail delay. The centres are 12 apart and at 15 a second
    // would meet in 0.8 s, or 48 frames, so the limit of 120 leaves plenty of room.
    double swallowed = -1;
    for (int i = 0; i < 120 && swallowed < 0; ++i) {
        s.frames(1);
        if (!car.activeSelf()) swallowed = s.now();
    }
    // Stops the test here if the car was never hit, since the wait below counts from this time.
    ASSERT_GE(swallowed, 0) << "the car hit the monster and was swallowed";
    EXPECT_TRUE(cheers.isPlaying() && cheers.clip().name() == "eat");
    while (s.now() < swallowed + PlayerHide::kFailAfter - 0.05) s.frames(1);
    EXPECT_TRUE(s.log.entries.empty());
    s.seconds(0.1);
    // The failure still arrives after the car has been hidden, so the delay must not depend on the
    // swallowed object staying active.
    EXPECT_EQ(s.log.names(), Names{"GameOver"});
}

TEST(ColliderEnter, eachEntryShowsTheNextVersionAndTheThirdStays) {
    EndScene s;
    vt::Object& trigger = s.world.createObject("Stages");
    s.addTrigger(trigger, {0, 0, 40});
    auto& stages = trigger.addComponent<ColliderEnter>();
    std::vector<vt::Object*> parts;
    const char* names[] = {"Car1", "Car1Tyres", "Car2", "Car2Tyres", "Car3", "Car3Tyres"};  // not a stored key
    for (const char* n : names) parts.push_back(&s.world.createObject(n));
    stages.Car1 = parts[0], stages.Car1Tyres = parts[1], stages.Car2 = parts[2];
    stages.Car2Tyres = parts[3], stages.Car3 = parts[4], stages.Car3Tyres = parts[5];
    // Only the first version, body and tyres, is shown at the start.
    for (int i = 2; i < 6; ++i) parts[std::size_t(i)]->setActive(false);
    s.frames(1);
    // Shown versions (1, 2 or 3) after each entry; any collider moves it on.
    const int shown[] = {2, 3, 3, 3};
    for (int entry = 0; entry < 4; ++entry) {
        // The second entry is made by the traffic body, and it moves the stages on just as the
        // player does.
        s.driveInto(trigger, entry == 1 ? &s.traffic : nullptr);
        s.driveAway(entry == 1 ? &s.traffic : nullptr);
        for (int v = 1; v <= 3; ++v) {
            const bool on = v == shown[entry];
            // Bodies sit at even places and their tyres right after: version 2 uses parts 2 and 3.
            // Each version must be shown or hidden as a whole.
            EXPECT_EQ(parts[std::size_t(2 * (v - 1))]->activeSelf(), on) << "entry " << entry + 1 << ", version " << v;
            EXPECT_EQ(parts[std::size_t(2 * (v - 1) + 1)]->activeSelf(), on) << "entry " << entry + 1 << ", tyres " << v;
        }
    }
    // Four entries leave Count at 1, so it must not be read as the number of entries.
    EXPECT_EQ(stages.Count, 1);
}

TEST(CollidersTouchAndEventScript, theAnimationStartsForThePlayerAndTheEventShowsItsObject) {
    EndScene s;
    vt::Object& hurdle = s.world.createObject("Hurdle");
    auto& animator = hurdle.addComponent<vt::Animator>();
    // Switched off before the first frame, so the animation can only start through the trigger.
    animator.setEnabled(false);
    vt::Object& trigger = s.world.createObject("Touch");
    s.addTrigger(trigger, {0, 0, 40});
    trigger.addComponent<CollidersTouch>().Hardle = &hurdle;
    vt::Object& human = s.world.createObject("HumanBody");
    human.setActive(false);
    auto& event = s.world.createObject("Event").addComponent<EventScript>();
    event.HumanBody = &human;
    s.frames(1);
    s.driveInto(trigger, &s.traffic);
    EXPECT_FALSE(animator.enabled());
    s.driveInto(trigger);
    EXPECT_TRUE(animator.enabled());
    // The handler is found by this exact text, so its spelling has to match the method's name.
    s.world.sendMessage(event.object(), "EventOccure");
    EXPECT_TRUE(human.activeSelf());
}

}  // namespace
}  // namespace game::test
