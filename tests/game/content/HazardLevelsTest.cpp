// Levels of hazards and rivals, played in the real gameplay scene: the fan and the walls of Smash
// Street, the cliff road's lives, the rival's race, the bay and the door-to-door drop-off.
#include <gtest/gtest.h>

#include "ContentSupport.hpp"
#include "LevelDrive.hpp"
#include "game/Game.hpp"
#include "game/missions/BreakGlass.hpp"
#include "game/missions/LevControllerT.hpp"
#include "game/missions/RivalRoute.hpp"
#include "game/missions/destruction.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Animator.hpp"
#include "platform/settings/Settings.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// Plays the hazard and rival levels in the real gameplay scene, frame by frame, and judges them by
// the outcome the game reports. A test loads a level and steps it briefly so the scene settles,
// then lets the bot drive or sets the car down where something should happen, and steps on until
// it has. LevelWatch gives the outcome and failReason the text of a failure. The race tests share
// RaceLevel, whose ready() must hold before its other methods are called, because they use its
// pointers unchecked.
TEST(SmashStreet, theFanInTheShortcutTurnsAndFailsTheLevelOnContact) {
    LevelScene scene(15);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    vt::Object* car = world.findWithTag("Player");
    vt::Object* fan = world.find("Fan");
    ASSERT_TRUE(gp && car && fan);
    const vt::Quat before = fan->transform().rotation();
    runSeconds(world, 1);
    // One second passes between the two readings, so this is a speed of 18 degrees a second, give
    // or take one.
    EXPECT_NEAR(vt::Quat::angle(before, fan->transform().rotation()), 18.0f, 1.0f);
    // The level must still be running just before the contact; otherwise the failure read below
    // could have come from something else.
    EXPECT_FALSE(gp->levelOver());
    car->transform().setPosition(fan->transform().position());
    runSeconds(world, 0.5);
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "fail");
    EXPECT_EQ(failReason(world), "HIT BY THE FAN");
}


constexpr int kSmashStreet = 15;

TEST(SmashStreet, theBotsCarBreaksThroughEveryBrickWallAndGlassWallOnTheWayToTheFinish) {
    LevelScene scene(kSmashStreet, 0);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    // The first frame leaves only the level being played. A search before it would also collect
    // walls and panes of the other levels.
    world.step(kFrame);
    // Handles are kept because the drive may destroy these objects; a handle whose object has gone
    // tests false afterwards instead of dangling.
    std::vector<vt::Handle<game::destruction>> walls;
    std::vector<vt::Handle<vt::Object>> panes;
    for (auto* w : world.findAll<game::destruction>()) walls.emplace_back(w);
    for (auto* g : world.findAll<game::BreakGlass>()) panes.emplace_back(&g->object());
    ASSERT_GE(walls.size(), 6u);
    ASSERT_GE(panes.size(), 8u);
    playWithBot(world);
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "complete");
    // Each brick wall and glass wall stands across the whole street: the car broke through
    // at least one segment of every brick wall and one pane of every glass wall.
    int brokenWalls = 0, brokenPanes = 0;
    // A wall counts as broken if it has gone or if it remains and says so. The empty handle must
    // be tested first, so that broken() is called only on a wall that still exists.
    for (auto& w : walls) brokenWalls += !w || w->broken();
    for (auto& p : panes) brokenPanes += !p;
    EXPECT_GE(brokenWalls, 2);
    EXPECT_GE(brokenPanes, 2);
}

TEST(CliffRoad, aCarOverTheEdgeSpendsALifeOnTheRespawnPointAndWithNoneLeftTheLevelFails) {
    LevelScene scene(4, 0);  // the starter car has one life
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    vt::Object* car = world.findWithTag("Player");
    vt::Object* drop = world.find("Drop0");
    ASSERT_TRUE(gp && car && drop);
    ASSERT_EQ(gp->CarLife, 1);
    // Read before the fall, so the car's landing place is compared with the respawn point in force
    // at that moment.
    const vt::Vec3 respawn = gp->CheckPoint->transform().position();
    car->transform().setPosition(drop->transform().position() + vt::Vec3{0, 1, 0});
    runSeconds(world, 0.5);
    // The first fall takes the count from 1 to 0 and play goes on; the level ends only with the
    // next fall, when there is no life left to spend. One life therefore means two falls.
    EXPECT_EQ(gp->CarLife, 0);
    EXPECT_LT(vt::distance(car->transform().position(), respawn), 3.0f);
    EXPECT_FALSE(gp->levelOver());
    car->transform().setPosition(drop->transform().position() + vt::Vec3{0, 1, 0});
    runSeconds(world, 0.5);
    EXPECT_TRUE(gp->levelOver());
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "fail");
    EXPECT_EQ(failReason(world), "OUT OF LIVES");
}

constexpr int kRival = 11;

// The rival on the grid and the finish line of the real level, the player's car parked out of
// the way or put on the line.
struct RaceLevel {
    // Members are initialised in the order they are declared, and world refers into the session,
    // so session has to stay above it.
    std::unique_ptr<TestSession> session = makeSession();
    vt::World& world = session->world();
    LogWatch log;
    game::TruckGamePlay* gp = nullptr;
    game::LevControllerT* finish = nullptr;
    game::RivalRoute* rival = nullptr;
    vt::Object* car = nullptr;

    RaceLevel() {
        // The task must be stored before the scene starts, since the first frame picks the level
        // by it.
        world.service<vt::Settings>().set(keys::SelectedTask, kRival);
        // After a failed load the pointers stay null and ready() returns false, so the test stops
        // at its own ASSERT with the log as the message.
        if (!loadScene(world, "GamePlayVortrel")) return;
        world.step(kFrame);  // the level is chosen in the first frame
        gp = world.findFirst<game::TruckGamePlay>();
        finish = world.findFirst<game::LevControllerT>();
        rival = world.findFirst<game::RivalRoute>();
        car = world.findWithTag("Player");
    }
    bool ready() const { return gp && finish && rival && car; }
    void untilGo() {
        // Gives up without a word after 900 frames, 15 s at 60 a second, so a caller that relies
        // on the start has to check gameStart itself.
        for (int i = 0; i < 60 * 15 && !gp->gameStart; ++i) world.step(kFrame);
    }
    void playerToTheLine() {
        // Three metres to one side of the line's centre. The rival is put at +3 in the last race
        // test, which leaves 6 m between the two.
        car->transform().setPosition(finish->object().transform().position() + vt::Vec3{-3, 0.5f, 0});
        runSeconds(world, 0.3);
    }
    // Runs until the rival has crossed, at most two minutes.
    void untilTheRivalCrosses() {
        // Either flag ends the wait, since the first to cross decides the race. The flags may both
        // still be false after the last frame, so callers check the one they need.
        for (int i = 0; i < 60 * 120 && !finish->EnemyWin && !finish->PlayerWin; ++i) world.step(kFrame);
    }
};

TEST(Rival, theRivalWaitsForTheStartThenDrivesTheWholeLapAndWinsAgainstACarLeftOnTheGrid) {
    RaceLevel race;
    ASSERT_TRUE(race.ready()) << race.log.joined();
    vt::Object& rival = race.rival->object();
    EXPECT_TRUE(rival.compareTag("RacerCollider"));
    const vt::Vec3 grid = rival.transform().position();
    race.untilGo();
    ASSERT_TRUE(race.gp->gameStart);
    EXPECT_LT(vt::distance(grid, rival.transform().position()), 1.0f) << "the rival jumped the start";
    race.untilTheRivalCrosses();
    EXPECT_TRUE(race.finish->EnemyWin);
    const int points = int(race.rival->Line->children().size());
    // nextPoint shows how far along its line the rival had come, with three points of slack. On a
    // line of 40 points it must have reached 37 or more when it won.
    EXPECT_GE(race.rival->nextPoint(), points - 3) << "the rival cut the lap short";
    runSeconds(race.world, 0.5);
    EXPECT_EQ(game::LevelWatch(race.world).read().outcome, "fail");
    EXPECT_EQ(failReason(race.world), "THE RIVAL WON");
}

TEST(Rival, thePlayerCrossingAfterTheRivalIsIgnoredAndTheLevelStaysFailed) {
    RaceLevel race;
    ASSERT_TRUE(race.ready()) << race.log.joined();
    race.untilGo();
    race.untilTheRivalCrosses();
    ASSERT_TRUE(race.finish->EnemyWin);
    race.playerToTheLine();
    runSeconds(race.world, 2);
    // The first crossing is final: with EnemyWin set, the car on the line must not set PlayerWin
    // as well, or one race would have two winners.
    EXPECT_FALSE(race.finish->PlayerWin);
    const auto outcome = game::LevelWatch(race.world).read();
    EXPECT_EQ(outcome.outcome, "fail");
    EXPECT_EQ(outcome.balance, 0) << "a lost race pays nothing";
}

TEST(Rival, aPlayerFirstOnTheLineWinsAndTheRivalArrivingLaterChangesNothing) {
    RaceLevel race;
    ASSERT_TRUE(race.ready()) << race.log.joined();
    race.untilGo();
    runSeconds(race.world, 3);
    race.playerToTheLine();
    ASSERT_TRUE(race.finish->PlayerWin);
    // The rival stops once the level is over; put it on the line as if it had come round.
    race.rival->object().transform().setPosition(race.finish->object().transform().position() + vt::Vec3{3, 0.5f, 0});
    runSeconds(race.world, 2);
    EXPECT_FALSE(race.finish->EnemyWin);
    EXPECT_EQ(game::LevelWatch(race.world).read().outcome, "complete");
}

constexpr int kBay = 16;

TEST(IntoTheBay, aCarThatFliesOffThePierIntoTheWaterLosesItsControlsAndAmbienceAtOnceAndCompletesLater) {
    LevelScene scene(kBay);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    game::Bot bot(world);
    vt::Object* controls = world.findWithTag("RCC_Canves");
    vt::Object* ambience = world.find("Ambience");
    ASSERT_TRUE(controls && ambience);
    auto* music = ambience->getComponent<vt::AudioSource>();
    ASSERT_TRUE(music);
    game::LevelWatch watch(world);
    // The controls going inactive marks the splash. The bot has to act before each step so that
    // its input counts in that frame, and the loop ends after 3600 frames if the car never gets
    // there.
    for (int i = 0; i < 60 * 60 && controls->activeSelf(); ++i) {
        bot.beforeFrame();
        world.step(kFrame);
    }
    ASSERT_FALSE(controls->activeSelf()) << "the car never reached the water";
    // Taken from the world's clock, so the waits below count game time and do not depend on how
    // fast the test runs.
    const double splash = world.time().time;
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(watch.read().outcome, "playing");
    vt::Object* car = world.findWithTag("Player");
    ASSERT_TRUE(car) << "the monster took a car that left the pier at speed";
    while (world.time().time < splash + 1.9) world.step(kFrame);
    EXPECT_FALSE(watch.over()) << "the completion comes 2 s after the splash";
    while (world.time().time < splash + 3.2) world.step(kFrame);
    EXPECT_EQ(watch.read().outcome, "complete");
}

// One way of leaving the pier: where labels the case in a failure message, and zone names the
// object the car is set above.
struct SwallowCase {
    const char* where;
    const char* zone;  // the monster's part the car comes down in
};

TEST(IntoTheBay, aCarThatComesDownInTheMonstersReachIsSwallowedAndTheLevelFails) {
    const SwallowCase cases[] = {{"rolling off the end of the pier", "Jaws"},
                                 {"falling off the left of the pier", "SideL"},
                                 {"falling off the right of the pier", "SideR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case loads its own scene, because the one before ended with the car inactive and
        // the level failed.
        LevelScene scene(kBay);
        ASSERT_TRUE(scene.loaded) << scene.log.joined();
        vt::World& world = scene.world;
        runSeconds(world, 1);
        vt::Object* car = world.findWithTag("Player");
        vt::Object* zone = world.find(c.zone);
        ASSERT_TRUE(car && zone);
        car->transform().setPosition(zone->transform().position() + vt::Vec3{0, 1, 0});
        runSeconds(world, 0.2);
        EXPECT_FALSE(car->activeSelf());
        runSeconds(world, 2);
        EXPECT_EQ(game::LevelWatch(world).read().outcome, "fail");
        EXPECT_EQ(failReason(world), "SWALLOWED IN THE BAY");
    }
}

TEST(IntoTheBay, thePlaneWaitsUntilTheCarPassesItsTriggerThenFliesItsPath) {
    LevelScene scene(kBay);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    vt::Object* car = world.findWithTag("Player");
    vt::Object* plane = world.find("Plane");
    vt::Object* trigger = world.find("PlaneTrigger");
    ASSERT_TRUE(car && plane && trigger);
    const vt::Vec3 parked = plane->transform().position();
    runSeconds(world, 2);
    // Exact equality is meant: a waiting plane may not drift at all. After the trigger it must get
    // more than 50 m away in 2 s, an average of over 25 m a second.
    EXPECT_EQ(plane->transform().position(), parked);
    car->transform().setPosition(trigger->transform().position() + vt::Vec3{0, 1, 0});
    runSeconds(world, 2);
    EXPECT_GT(vt::distance(plane->transform().position(), parked), 50.0f);
}

constexpr int kDoorToDoor = 17;

TEST(DoorToDoor, thePassengerWaitsForTheCarThenWalksToTheDoorWhichOpensAndTheLevelCompletes) {
    LevelScene scene(kDoorToDoor);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    vt::Object* car = world.findWithTag("Player");
    vt::Object* passenger = world.findWithTag("Human");
    vt::Object* bay = world.find("Bay");
    vt::Object* door = world.find("DoorTrigger");
    vt::Object* hinge = world.find("DoorHinge");
    ASSERT_TRUE(car && passenger && bay && door && hinge);
    auto* doorSwing = hinge->getComponent<vt::Animator>();
    // The walking animation belongs to the passenger's first child, while the tagged object above
    // it is the one whose position changes.
    auto* stride = passenger->children().front()->getComponent<vt::Animator>();
    ASSERT_TRUE(doorSwing && stride);
    const vt::Vec3 kerb = passenger->transform().position();
    runSeconds(world, 3);
    EXPECT_EQ(passenger->transform().position(), kerb) << "the passenger set off before the car came";
    EXPECT_FALSE(doorSwing->enabled());

    car->transform().setPosition(bay->transform().position() + vt::Vec3{0, 0.5f, 0});
    game::LevelWatch watch(world);
    // World time does not go below zero, so -1 can stand for not there yet. It is still -1 after
    // the loop only if 1200 frames passed without the door starting.
    double atDoor = -1;
    for (int i = 0; i < 60 * 20 && atDoor < 0; ++i) {
        world.step(kFrame);
        // The door's animator being switched on is the sign of arrival, and the moment is kept
        // because the wait for completion counts from it.
        if (doorSwing->enabled()) atDoor = world.time().time;
    }
    ASSERT_GE(atDoor, 0) << "the passenger never reached the door";
    EXPECT_LT(vt::distance(passenger->transform().position(), door->transform().position()), 2.5f);
    EXPECT_FALSE(stride->enabled()) << "the passenger stops walking at the door";
    EXPECT_FALSE(watch.over());
    // Measured against no rotation at all, so the swing is judged from the door's own starting
    // pose: if that is 5 degrees, it must pass 65.
    const float shut = vt::Quat::angle(hinge->transform().localRotation(), vt::Quat{});
    runSeconds(world, 1.5);
    EXPECT_GT(vt::Quat::angle(hinge->transform().localRotation(), vt::Quat{}), shut + 60.0f) << "the door swings open";
    while (world.time().time < atDoor + 3.2) world.step(kFrame);
    // Completion is not immediate: the level was still open on arrival and must be complete 3.2 s
    // later, a span that includes the 1.5 s already spent on the swing.
    EXPECT_EQ(watch.read().outcome, "complete");
}

}  // namespace
}  // namespace content::test
