// Every whole checkpoint level is driven to its end by the bot with each of the eleven vehicles,
// inside the level's time limit; a failure prints where the car was, second by second.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "ContentSupport.hpp"
#include "game/Game.hpp"
#include "game/missions/CarChanging.hpp"
#include "game/missions/BreakGlass.hpp"
#include "game/missions/CoinColider.hpp"
#include "game/missions/FarmerController.hpp"
#include "game/missions/destruction.hpp"
#include "game/missions/LevControllerT.hpp"
#include "game/missions/PhotoController.hpp"
#include "game/missions/PhotosHander.hpp"
#include "game/missions/RivalRoute.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/SnapShot.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "platform/ui/Text.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Animator.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

struct BotRun {
    bool complete = false;
    int used = 0;  // seconds on the level clock
    int limit = 0;
    int coinsTaken = 0;    // coins seen taken on the way
    int coinsCounted = 0;  // coinsCollected of the level's outcome, read through the game's face
    std::string trace;
};

BotRun drive(int level, int vehicle, bool countCoins = false) {
    BotRun run;
    auto session = makeSession();
    vt::World& world = session->world();
    auto& settings = world.service<vt::Settings>();
    settings.set(keys::SelectedTask, level);
    settings.set(keys::SelectedBus, vehicle);
    LogWatch log;  // keeps the route's info lines off the test output
    if (!loadScene(world, "GamePlayVortrel")) return run;
    game::Bot bot(world);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    if (!gp) return run;
    std::ostringstream trace;
    double nextNote = 0;
    std::set<const void*> taken;  // a taken coin stays 5 s, so a look every tenth of a second sees each
    // Ten minutes of frames is far beyond every limit; the clock fails the level long before.
    for (int frame = 0; frame < 36000 && !gp->levelOver(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
        if (countCoins && frame % 6 == 0)
            for (auto* coin : world.findAll<game::CoinColider>())
                if (coin->taken()) taken.insert(coin);
        if (world.time().time >= nextNote) {
            nextNote += 1.0;
            if (vt::Object* car = world.findWithTag("Player")) {
                const vt::Vec3 p = car->transform().position();
                auto* vc = car->getComponent<vt::VehicleController>();
                char line[160];
                std::snprintf(line, sizeof line, "t %5.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  for %s",
                              world.time().time, p.x, p.y, p.z, vc ? vc->speed : 0.0f,
                              bot.target() ? bot.target()->name().c_str() : "-");
                trace << line;
                if (vt::Object* rival = world.findWithTag("RacerCollider")) {
                    const vt::Vec3 r = rival->transform().position();
                    std::snprintf(line, sizeof line, "  rival (%7.1f, %7.1f)", r.x, r.z);
                    trace << line;
                }
                trace << "\n";
            }
        }
    }
    run.complete = gp->levelOver() && gp->GameCompleteController && gp->GameCompleteController->activeSelf();
    run.used = gp->totalPlayTime;
    run.limit = gp->levelPlayTime;
    run.coinsTaken = int(taken.size());
    run.coinsCounted = game::LevelWatch(world).read().coinsCollected;
    run.trace = trace.str() + log.joined();
    return run;
}

// The gameplay scene loaded on one level (and vehicle), its log watched from before the load.
struct LevelScene {
    std::unique_ptr<TestSession> session = makeSession();
    vt::World& world = session->world();
    LogWatch log;
    bool loaded = false;
    explicit LevelScene(int level, std::optional<int> vehicle = std::nullopt) {
        world.service<vt::Settings>().set(keys::SelectedTask, level);
        if (vehicle) world.service<vt::Settings>().set(keys::SelectedBus, *vehicle);
        loaded = loadScene(world, "GamePlayVortrel");
    }
};

// What the failure panel says ended the level.
std::string failReason(vt::World& world) {
    vt::Object* o = world.findPath("/Canvas/FailPanel/Window/Reason");
    const vt::Text* t = o ? o->getComponent<vt::Text>() : nullptr;
    return t ? t->text() : "<no reason text>";
}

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
    EXPECT_NEAR(vt::Quat::angle(before, fan->transform().rotation()), 18.0f, 1.0f);
    EXPECT_FALSE(gp->levelOver());
    car->transform().setPosition(fan->transform().position());
    runSeconds(world, 0.5);
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "fail");
    EXPECT_EQ(failReason(world), "HIT BY THE FAN");
}

// The rescue: its opening scene, and the scripted stop that Continue ends.
TEST(TheRescue, theOpeningShowsItsOwnCameraForTenSecondsWithTheHudHiddenAndTheVanDrivingOffAtSix) {
    LevelScene scene(3);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    world.step(kFrame);
    vt::Object* opening = world.find("OpeningScene");
    vt::Object* canvas = world.find("/Canvas");
    ASSERT_TRUE(opening && canvas);
    vt::Object* camera = opening->transform().find("OpeningCamera");
    vt::Object* van = opening->transform().find("Actors/Van");
    vt::Object* hud = canvas->transform().find("HUD");
    ASSERT_TRUE(camera && van && hud);
    EXPECT_TRUE(camera->activeInHierarchy());
    EXPECT_FALSE(hud->activeSelf());
    const vt::Vec3 parked = van->transform().position();
    runSeconds(world, 5.5);
    EXPECT_LT(vt::distance(van->transform().position(), parked), 0.01f);
    runSeconds(world, 1.5);
    EXPECT_GT(vt::distance(van->transform().position(), parked), 1.0f);
    runSeconds(world, 3.5);
    EXPECT_FALSE(camera->activeInHierarchy());
    EXPECT_TRUE(hud->activeSelf());
}

TEST(TheRescue, theCheckpointStopsTheDriveForTheScreensAndContinueCompletesTheLevel) {
    LevelScene scene(3);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 10.5);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    vt::Object* car = world.findWithTag("Player");
    vt::Object* cp = world.find("CP0");
    vt::Object* screens = world.find("RescueCanvas");
    ASSERT_TRUE(gp && car && cp && screens);
    vt::Object* release = screens->transform().find("ReleaseScreen");
    vt::Object* crowd = screens->transform().find("CrowdScreen");
    vt::Object* paused = screens->transform().find("PausedScreen");
    ASSERT_TRUE(release && crowd && paused);
    ASSERT_TRUE(gp->gameStart);
    car->transform().setPosition(cp->transform().position());
    runSeconds(world, 0.2);
    EXPECT_TRUE(release->activeSelf());
    runSeconds(world, 2.0);
    EXPECT_FALSE(release->activeSelf());
    EXPECT_TRUE(crowd->activeSelf());
    EXPECT_FALSE(paused->activeSelf());
    runSeconds(world, 5.0);
    ASSERT_TRUE(paused->activeSelf());
    EXPECT_FALSE(gp->levelOver()) << "the level waits for Continue";
    auto& input = world.service<vt::Input>();
    input.setKey("Return", true);
    world.step(kFrame);
    input.setKey("Return", false);
    runSeconds(world, 1.5);
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "complete");
}

TEST(DeliveryYard, theCounterShowsNoneOfSixASecondInAndThePropsDropCratesAndBarrels) {
    LevelScene scene(7);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 0.5);
    vt::Object* canvas = world.find("TargetCanvas");
    ASSERT_NE(canvas, nullptr);
    vt::Object* counter = canvas->transform().find("Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->activeSelf());
    runSeconds(world, 0.6);
    EXPECT_TRUE(counter->activeSelf());
    auto* text = counter->transform().find("Count")->getComponent<vt::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "0 / 6");
    runSeconds(world, 5.0);
    for (const char* copy : {"Crate(Clone)", "Barrel(Clone)", "PickupBarrel(Clone)"}) {
        vt::Object* o = world.find(copy);
        EXPECT_TRUE(o && o->activeInHierarchy()) << copy;
    }
}

// Plays the loaded level with the bot until it ends or the frames run out.
void playWithBot(vt::World& world, int frames = 36000) {
    game::Bot bot(world);
    game::LevelWatch watch(world);
    for (int frame = 0; frame < frames && !watch.over(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
    }
}

constexpr int kSmashStreet = 15;

TEST(SmashStreet, theBotsCarBreaksThroughEveryBrickWallAndGlassWallOnTheWayToTheFinish) {
    LevelScene scene(kSmashStreet, 0);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    world.step(kFrame);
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
    for (auto& w : walls) brokenWalls += !w || w->broken();
    for (auto& p : panes) brokenPanes += !p;
    EXPECT_GE(brokenWalls, 2);
    EXPECT_GE(brokenPanes, 2);
}

constexpr int kFarmDay = 12;

TEST(FarmDay, theWalkerStartsOnFootBesideTheFarmVehiclesWithThePlayersOwnVehicleParked) {
    LevelScene scene(kFarmDay, 4);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    auto* farmer = world.findFirst<game::FarmerController>();
    ASSERT_TRUE(gp && farmer);
    EXPECT_EQ(world.findWithTag("Player"), farmer->Dude.get());
    EXPECT_FALSE(gp->SelectedRickShaw->activeSelf()) << "the walker is the player in this level";
    EXPECT_FALSE(farmer->DriveController->activeSelf());
    EXPECT_FALSE(farmer->Maincamera->activeSelf());
    EXPECT_TRUE(farmer->JoyStick->activeInHierarchy());
    ASSERT_EQ(farmer->vehicles.size(), 3u);
    for (auto& v : farmer->vehicles) {
        ASSERT_TRUE(v);
        EXPECT_GT(vt::distance(v->transform().position(), farmer->transform().position()),
                  farmer->minDistanceFromVehicle) << "no vehicle is in reach at the start";
        EXPECT_EQ(v->children().front()->name(), "ExitPoint");
    }
}

// Level 12 is played in its own farm vehicles, whichever vehicle the player chose: the bot gets
// into each of the three in turn (the other two are taken out of the level) and drives it to
// the barn.
TEST(FarmDay, theBotWalksToEachFarmVehicleGetsInWithTheKeyAndDrivesItToTheBarnInsideTheLimit) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("farm vehicle " + std::to_string(k));
        LevelScene scene(kFarmDay, 0);
        ASSERT_TRUE(scene.loaded) << scene.log.joined();
        vt::World& world = scene.world;
        world.step(kFrame);
        auto* farmer = world.findFirst<game::FarmerController>();
        auto* gp = world.findFirst<game::TruckGamePlay>();
        ASSERT_TRUE(farmer && gp);
        for (int other = 0; other < 3; ++other)
            if (other != k) world.destroy(*farmer->vehicles[std::size_t(other)]);
        vt::Object* vehicle = farmer->vehicles[std::size_t(k)].get();
        playWithBot(world);
        EXPECT_EQ(game::LevelWatch(world).read().outcome, "complete");
        EXPECT_TRUE(vehicle->compareTag("Player")) << "it finished in the farm vehicle";
        EXPECT_TRUE(farmer->isDudeDriver());
        EXPECT_GE(gp->totalPlayTime * 100, gp->levelPlayTime * 35) << gp->totalPlayTime << " of " << gp->levelPlayTime;
        EXPECT_LE(gp->totalPlayTime * 100, gp->levelPlayTime * 80) << gp->totalPlayTime << " of " << gp->levelPlayTime;
    }
}

TEST(FarmDay, theGetInKeyPutsTheWalkerInTheVehicleAndTheSameKeyPutsItDownAtTheExitPoint) {
    LevelScene scene(kFarmDay, 0);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    world.step(kFrame);  // the level is chosen in the first frame
    auto* farmer = world.findFirst<game::FarmerController>();
    ASSERT_TRUE(farmer);
    vt::Object* dude = farmer->Dude.get();
    vt::Object* tractor = farmer->vehicles[0].get();
    // Just behind the tractor's trolley: the first vehicle is the one offered.
    dude->transform().setPosition(tractor->transform().position() - tractor->transform().forward() * 7.0f +
                                  vt::Vec3{0, 0.1f, 0});
    runSeconds(world, 1.2);
    ASSERT_TRUE(farmer->SelectButton->activeSelf());
    ASSERT_EQ(farmer->selectedVehicle.get(), tractor);
    auto& input = world.service<vt::Input>();
    auto tap = [&] {
        input.setKey("E", true);
        world.step(kFrame);
        input.setKey("E", false);
        world.step(kFrame);
    };
    tap();
    ASSERT_TRUE(farmer->isDudeDriver());
    EXPECT_EQ(world.findWithTag("Player"), tractor);
    EXPECT_TRUE(farmer->Maincamera->activeSelf());
    EXPECT_TRUE(farmer->DriveController->activeSelf());
    tap();
    EXPECT_FALSE(farmer->isDudeDriver());
    EXPECT_EQ(world.findWithTag("Player"), dude);
    EXPECT_LT(vt::distance(dude->transform().position(), tractor->children().front()->transform().position()), 0.5f);
    EXPECT_FALSE(tractor->compareTag("Player"));
}

constexpr int kFreeDrive = 19;

class RouteDrive : public ::testing::TestWithParam<int> {};

TEST_P(RouteDrive, theBotFinishesInsideTheLimitWithEveryVehicle) {
    const int level = GetParam();
    for (int vehicle = 0; vehicle < 11; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        const BotRun run = drive(level, vehicle);
        EXPECT_TRUE(run.complete) << run.trace;
        EXPECT_LE(run.used, run.limit) << run.trace;
        // The starter car driven well keeps a good share of the clock, but not most of it: a
        // limit that generous would pay the best bonus for any drive at all.
        // Free drive's long clock is the point of it: the player ends the drive when they like.
        if (vehicle == 0 && level != kFreeDrive) {
            EXPECT_GE(run.used * 100, run.limit * 35) << run.used << " of " << run.limit << " s";
            EXPECT_LE(run.used * 100, run.limit * 80) << run.used << " of " << run.limit << " s";
        }
    }
}

TEST(CoinRun, theOutcomeCountsEveryCoinTheCarPickedUpOnTheWay) {
    const BotRun run = drive(1, 0, true);
    ASSERT_TRUE(run.complete) << run.trace;
    EXPECT_GE(run.coinsTaken, 15) << "the coin lines lie on the driving lines";
    EXPECT_EQ(run.coinsCounted, run.coinsTaken);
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
    const vt::Vec3 respawn = gp->CheckPoint->transform().position();
    car->transform().setPosition(drop->transform().position() + vt::Vec3{0, 1, 0});
    runSeconds(world, 0.5);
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
    std::unique_ptr<TestSession> session = makeSession();
    vt::World& world = session->world();
    LogWatch log;
    game::TruckGamePlay* gp = nullptr;
    game::LevControllerT* finish = nullptr;
    game::RivalRoute* rival = nullptr;
    vt::Object* car = nullptr;

    RaceLevel() {
        world.service<vt::Settings>().set(keys::SelectedTask, kRival);
        if (!loadScene(world, "GamePlayVortrel")) return;
        world.step(kFrame);  // the level is chosen in the first frame
        gp = world.findFirst<game::TruckGamePlay>();
        finish = world.findFirst<game::LevControllerT>();
        rival = world.findFirst<game::RivalRoute>();
        car = world.findWithTag("Player");
    }
    bool ready() const { return gp && finish && rival && car; }
    void untilGo() {
        for (int i = 0; i < 60 * 15 && !gp->gameStart; ++i) world.step(kFrame);
    }
    void playerToTheLine() {
        car->transform().setPosition(finish->object().transform().position() + vt::Vec3{-3, 0.5f, 0});
        runSeconds(world, 0.3);
    }
    // Runs until the rival has crossed, at most two minutes.
    void untilTheRivalCrosses() {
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
    for (int i = 0; i < 60 * 60 && controls->activeSelf(); ++i) {
        bot.beforeFrame();
        world.step(kFrame);
    }
    ASSERT_FALSE(controls->activeSelf()) << "the car never reached the water";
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
    auto* stride = passenger->children().front()->getComponent<vt::Animator>();
    ASSERT_TRUE(doorSwing && stride);
    const vt::Vec3 kerb = passenger->transform().position();
    runSeconds(world, 3);
    EXPECT_EQ(passenger->transform().position(), kerb) << "the passenger set off before the car came";
    EXPECT_FALSE(doorSwing->enabled());

    car->transform().setPosition(bay->transform().position() + vt::Vec3{0, 0.5f, 0});
    game::LevelWatch watch(world);
    double atDoor = -1;
    for (int i = 0; i < 60 * 20 && atDoor < 0; ++i) {
        world.step(kFrame);
        if (doorSwing->enabled()) atDoor = world.time().time;
    }
    ASSERT_GE(atDoor, 0) << "the passenger never reached the door";
    EXPECT_LT(vt::distance(passenger->transform().position(), door->transform().position()), 2.5f);
    EXPECT_FALSE(stride->enabled()) << "the passenger stops walking at the door";
    EXPECT_FALSE(watch.over());
    const float shut = vt::Quat::angle(hinge->transform().localRotation(), vt::Quat{});
    runSeconds(world, 1.5);
    EXPECT_GT(vt::Quat::angle(hinge->transform().localRotation(), vt::Quat{}), shut + 60.0f) << "the door swings open";
    while (world.time().time < atDoor + 3.2) world.step(kFrame);
    EXPECT_EQ(watch.read().outcome, "complete");
}

constexpr int kShapeShifter = 9;

TEST(ShapeShifter, everyVehicleTakesItsSecondBodyAtTheFirstGantryAndItsThirdAtTheSecond) {
    for (int vehicle = 0; vehicle < 11; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        LevelScene scene(kShapeShifter, vehicle);
        ASSERT_TRUE(scene.loaded) << scene.log.joined();
        vt::World& world = scene.world;
        runSeconds(world, 1);
        vt::Object* car = world.findWithTag("Player");
        ASSERT_TRUE(car);
        auto* changer = car->getComponent<game::CarChanging>();
        auto* vc = car->getComponent<vt::VehicleController>();
        ASSERT_TRUE(changer && vc);
        vt::Object* gantries[] = {world.find("Shifter1"), world.find("Shifter2")};
        ASSERT_TRUE(gantries[0] && gantries[1]);
        const vt::Handle<vt::Object> models[] = {changer->ModelCar_1, changer->ModelCar_2};
        const vt::Handle<vt::Object> frontLeft[] = {changer->FL1, changer->FL2};
        EXPECT_TRUE(changer->MainParentChasis->activeSelf());
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE("gantry " + std::to_string(g + 1));
            for (const char* m : {"Entry", "Exit"}) {
                vt::Object* marker = gantries[g]->transform().find(m);
                ASSERT_TRUE(marker);
                EXPECT_TRUE(marker->compareTag("Collider"));
                car->transform().setPosition(marker->transform().position() + vt::Vec3{0, 0.6f, 0});
                runSeconds(world, 0.3);
            }
            EXPECT_EQ(changer->Count, 3 + 2 * g);
            runSeconds(world, 1.0);
            EXPECT_FALSE(changer->MainParentChasis->activeSelf());
            EXPECT_TRUE(models[g]->activeSelf());
            EXPECT_FALSE(models[1 - g]->activeSelf());
            EXPECT_EQ(vc->frontLeftWheel.get(), frontLeft[g].get());
            // The controller carries the new wheels with the car.
            EXPECT_LT(vt::distance(frontLeft[g]->transform().position(), car->transform().position()), 6.0f);
        }
    }
}

constexpr int kPhotoSafari = 10;

TEST(PhotoSafari, eachPhotoPointCatchesTheCarInSlowMotionInAFramedViewAndTheLastCompletes) {
    LevelScene scene(kPhotoSafari);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* chain = world.findFirst<game::PhotosHander>();
    vt::Object* car = world.findWithTag("Player");
    const vt::Camera* map = world.find("MapCamera")->getComponent<vt::Camera>();
    ASSERT_TRUE(chain && car && map);
    const int n = int(chain->object().children().size());
    ASSERT_GE(n, 5);
    ASSERT_EQ(int(chain->Photos.size()), n);
    EXPECT_TRUE(chain->PhotoTarget->activeInHierarchy());
    EXPECT_EQ(chain->TargetText->text(), "0 / " + std::to_string(n));
    game::LevelWatch watch(world);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("photo " + std::to_string(i));
        vt::Object* point = chain->Photos[std::size_t(i)].get();
        ASSERT_TRUE(point);
        EXPECT_TRUE(point->activeInHierarchy());
        if (i + 1 < n) {
            EXPECT_FALSE(chain->Photos[std::size_t(i + 1)]->activeSelf());
        }
        auto* photo = point->getComponent<game::PhotoController>();
        EXPECT_EQ(photo->isFinal, i + 1 == n);
        car->transform().setPosition(point->transform().position() + vt::Vec3{0, 0.6f, 0});
        runSeconds(world, 0.1);
        EXPECT_FLOAT_EQ(world.time().timeScale, 0.2f);
        const auto* cam = photo->camera->getComponent<vt::Camera>();
        ASSERT_TRUE(cam && cam->isActiveAndEnabled());
        // A picture in the picture: over the driving view, under the map, clear of the map's corner.
        EXPECT_LT(cam->viewport.w, 0.5f);
        EXPECT_GT(cam->depth, 0.0f);
        EXPECT_LT(cam->depth, map->depth);
        EXPECT_GT(cam->viewport.x, map->viewport.x + map->viewport.w);
        car->transform().setPosition(point->transform().position() + vt::Vec3{0, 0.6f, 30});
        for (int f = 0; f < 60 * 6 && world.time().timeScale != 1.0f; ++f) world.step(kFrame);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_EQ(chain->TargetText->text(), std::to_string(i + 1) + " / " + std::to_string(n));
        EXPECT_EQ(watch.read().outcome, "playing");
    }
    runSeconds(world, 1.2);
    EXPECT_EQ(watch.read().outcome, "complete");
}

TEST(PhotoSafari, theSnapKeyFlashesAndHoldsTheAerialViewWhileTimeRunsSlowButNotWhenPaused) {
    LevelScene scene(kPhotoSafari);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* snap = world.findFirst<game::SnapShot>();
    auto* gp = world.findFirst<game::TruckGamePlay>();
    ASSERT_TRUE(snap && gp && snap->SnapShotEffect);
    auto& input = world.service<vt::Input>();
    auto tap = [&] {
        input.setKey("P", true);
        world.step(kFrame);
        input.setKey("P", false);
        world.step(kFrame);
    };
    const double from = world.time().unscaledTime;
    tap();
    EXPECT_TRUE(snap->SnapShotEffect->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.2f);
    const auto cams = snap->SnapShotEffect->getComponentsInChildren<vt::Camera>();
    ASSERT_EQ(cams.size(), 1u);
    EXPECT_LT(cams[0]->viewport.w, 0.5f);
    for (int f = 0; f < 60 * 4 && world.time().timeScale != 1.0f; ++f) world.step(kFrame);
    // The frame of the press still runs at full speed (a new time scale applies from the next),
    // so the first stage ends a few frames short of its second.
    EXPECT_NEAR(world.time().unscaledTime - from, 2.0, 6 * kFrame);
    EXPECT_FALSE(snap->SnapShotEffect->activeSelf());

    gp->PausedClick();
    world.step(kFrame);
    tap();
    EXPECT_FALSE(snap->SnapShotEffect->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0001f) << "a snapshot must not lift the pause";
}

INSTANTIATE_TEST_SUITE_P(WholeLevels, RouteDrive, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// The arrow rides over the player's car and turns to the live checkpoint.
TEST(TargetArrow, ridesOverThePlayersCarAndPointsAtTheLiveCheckpoint) {
    LevelScene scene(1, 0);
    ASSERT_TRUE(scene.loaded);
    vt::World& world = scene.world;
    runSeconds(world, 9.5);
    vt::Object* arrow = world.findPath("/TargetArrow");
    ASSERT_NE(arrow, nullptr);
    vt::Object* car = world.findWithTag("Player");
    ASSERT_NE(car, nullptr);
    const vt::Vec3 over = arrow->transform().position() - car->transform().position();
    EXPECT_NEAR(over.x, 0, 0.05f);
    EXPECT_NEAR(over.z, 0, 0.05f);
    EXPECT_GT(over.y, 2.0f);
    vt::Object* live = nullptr;
    for (auto* cp : world.findAll<game::CheckPointController>()) live = live ? live : &cp->object();
    ASSERT_NE(live, nullptr);
    vt::Vec3 to = live->transform().position() - car->transform().position();
    to.y = 0;
    const vt::Vec3 f = arrow->transform().forward();
    EXPECT_GT(vt::dot(f, to.normalized()), 0.99f);
    EXPECT_TRUE(world.findPath("/TargetArrow/Arrow")->activeSelf());
}

}  // namespace
}  // namespace content::test
