// Levels of objectives, played in the real gameplay scene: the rescue, the delivery yard, the
// farm walker, the shape shifter and the photo safari.
#include <gtest/gtest.h>

#include "ContentSupport.hpp"
#include "LevelDrive.hpp"
#include "game/Game.hpp"
#include "game/missions/CarChanging.hpp"
#include "game/missions/FarmerController.hpp"
#include "game/missions/PhotoController.hpp"
#include "game/missions/PhotosHander.hpp"
#include "game/missions/SnapShot.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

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
    // The parked position is copied by value here, so both later distances are measured from the
    // same spot while the van moves.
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
    // The ten-second opening has to be over first: the test needs gameStart to be true before it
    // moves the car, and half a second is left as margin.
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
    // The car is placed on the checkpoint instead of being driven there, so the screen times below
    // count from this moment: the release screen by 0.2 s, the crowd screen by 2.2 s and the
    // paused screen by 7.2 s.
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
    // Return is held for a single frame and let go, which stands for one press of Continue. The
    // outcome is read 1.5 s later because completion need not come in the frame of the press.
    auto& input = world.service<vt::Input>();
    input.setKey("Return", true);
    world.step(kFrame);
    input.setKey("Return", false);
    runSeconds(world, 1.5);
    EXPECT_EQ(game::LevelWatch(world).read().outcome, "complete");
}

// The counter is checked at 0.5 s and again at about 1.1 s, so its appearance is pinned between
// those two moments. The dropped props get a further 5 s before they are looked for.
TEST(DeliveryYard, theCounterShowsNoneOfSixASecondInAndThePropsDropCratesAndBarrels) {
    LevelScene scene(7);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 0.5);
    vt::Object* canvas = world.find("TargetCanvas");
    ASSERT_NE(canvas, nullptr);
    vt::Object* counter = canvas->transform().find("Counter");
    ASSERT_NE(counter, nullptr);
    // The counter is fetched through the canvas's transform and must exist while it is still
    // switched off, so a missing object and a hidden one give different failures.
    EXPECT_FALSE(counter->activeSelf());
    runSeconds(world, 0.6);
    EXPECT_TRUE(counter->activeSelf());
    auto* text = counter->transform().find("Count")->getComponent<vt::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "0 / 6");
    runSeconds(world, 5.0);
    // Copies are looked up by the "(Clone)" names that spawned objects carry, so an original prop
    // under its plain name does not satisfy the check.
    for (const char* copy : {"Crate(Clone)", "Barrel(Clone)", "PickupBarrel(Clone)"}) {
        vt::Object* o = world.find(copy);
        EXPECT_TRUE(o && o->activeInHierarchy()) << copy;
    }
}

constexpr int kFarmDay = 12;

// Vehicle 4 is asked for on purpose, a choice other than the default, to show that the chosen
// vehicle is set aside here. The Player tag must lie on the walker, since tests and level code
// that look up the player by tag would otherwise find the parked vehicle.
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
    // Each vehicle must stand farther away than minDistanceFromVehicle, or the walker could be
    // offered one without taking a step. ExitPoint has to be the first child: the get-in test
    // below reads the put-down place with children().front().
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
    // Each pass loads its own scene, because a finished run leaves the level complete and two of
    // the vehicles destroyed.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("farm vehicle " + std::to_string(k));
        LevelScene scene(kFarmDay, 0);
        ASSERT_TRUE(scene.loaded) << scene.log.joined();
        vt::World& world = scene.world;
        // One frame has to run before the farmer is looked up, as the level is only chosen in that
        // frame.
        world.step(kFrame);
        auto* farmer = world.findFirst<game::FarmerController>();
        auto* gp = world.findFirst<game::TruckGamePlay>();
        ASSERT_TRUE(farmer && gp);
        // With the other two gone, the bot can only finish in vehicle k. The indices stay valid
        // after the removal, since only the objects are destroyed and the list itself is not
        // edited here.
        for (int other = 0; other < 3; ++other)
            if (other != k) world.destroy(*farmer->vehicles[std::size_t(other)]);
        vt::Object* vehicle = farmer->vehicles[std::size_t(k)].get();
        playWithBot(world);
        EXPECT_EQ(game::LevelWatch(world).read().outcome, "complete");
        EXPECT_TRUE(vehicle->compareTag("Player")) << "it finished in the farm vehicle";
        EXPECT_TRUE(farmer->isDudeDriver());
        // Play time must be between 35 and 80 percent of the limit. Both sides are multiplied
        // instead of divided, so no fraction is lost: with a levelPlayTime of 200, a totalPlayTime
        // from 70 to 160 passes.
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
    // These are assertions and not expectations because the key taps below would prove nothing if
    // no vehicle, or a different one, were on offer.
    runSeconds(world, 1.2);
    ASSERT_TRUE(farmer->SelectButton->activeSelf());
    ASSERT_EQ(farmer->selectedVehicle.get(), tractor);
    auto& input = world.service<vt::Input>();
    // One tap takes two frames, key down and then key up. The released frame matters: without it
    // the second tap would look like the same key still held and not like a new press.
    auto tap = [&] {
        input.setKey("E", true);
        world.step(kFrame);
        input.setKey("E", false);
        world.step(kFrame);
    };
    // Getting in moves the Player tag from the walker to the tractor and switches on the driving
    // camera and controls. The second tap must undo the tag change and leave the walker within
    // half a metre of the exit point.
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

constexpr int kShapeShifter = 9;

// Each of the eleven vehicles gets a fresh scene, because the body change is carried through both
// gantries and the next vehicle has to start in its first body.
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
        // Both arrays are indexed by gantry: entry 0 holds the body and front-left wheel expected
        // after Shifter1, entry 1 those after Shifter2. Keep the two in the same order.
        const vt::Handle<vt::Object> models[] = {changer->ModelCar_1, changer->ModelCar_2};
        const vt::Handle<vt::Object> frontLeft[] = {changer->FL1, changer->FL2};
        EXPECT_TRUE(changer->MainParentChasis->activeSelf());
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE("gantry " + std::to_string(g + 1));
            // Entry comes before Exit, as on a real pass. The car is set down on each marker, 0.6
            // above it, and given 0.3 s there so that the contact is noticed before it is moved
            // on.
            for (const char* m : {"Entry", "Exit"}) {
                vt::Object* marker = gantries[g]->transform().find(m);
                ASSERT_TRUE(marker);
                EXPECT_TRUE(marker->compareTag("Collider"));
                car->transform().setPosition(marker->transform().position() + vt::Vec3{0, 0.6f, 0});
                runSeconds(world, 0.3);
            }
            // Count must be 3 after the first gantry (g = 0) and 5 after the second (g = 1), so
            // the two markers of a gantry together add two. A marker that was missed or counted
            // twice would show up here.
            EXPECT_EQ(changer->Count, 3 + 2 * g);
            // The body is read a second later than the count, which leaves time for the change to
            // finish.
            runSeconds(world, 1.0);
            EXPECT_FALSE(changer->MainParentChasis->activeSelf());
            EXPECT_TRUE(models[g]->activeSelf());
            // 1 - g picks the other body. At the first gantry this shows that the third body has
            // not come early, and at the second that the second body has been taken off.
            EXPECT_FALSE(models[1 - g]->activeSelf());
            EXPECT_EQ(vc->frontLeftWheel.get(), frontLeft[g].get());
            // The controller carries the new wheels with the car.
            EXPECT_LT(vt::distance(frontLeft[g]->transform().position(), car->transform().position()), 6.0f);
        }
    }
}

constexpr int kPhotoSafari = 10;

// Photo points are taken in chain order, and each one must be live before the car reaches it. The
// car is put on the point, the slow-motion view is inspected, and then normal speed must return
// before the next point is tried.
TEST(PhotoSafari, eachPhotoPointCatchesTheCarInSlowMotionInAFramedViewAndTheLastCompletes) {
    LevelScene scene(kPhotoSafari);
    ASSERT_TRUE(scene.loaded) << scene.log.joined();
    vt::World& world = scene.world;
    runSeconds(world, 1);
    auto* chain = world.findFirst<game::PhotosHander>();
    vt::Object* car = world.findWithTag("Player");
    const vt::Camera* map = world.find("MapCamera")->getComponent<vt::Camera>();
    ASSERT_TRUE(chain && car && map);
    // The number of points comes from the chain's children, so adding a point to the level needs
    // no change here, provided Photos lists it too.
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
        // The guard keeps i + 1 inside the list on the last photo, which has no successor to be
        // hidden.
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
        // Depth decides the drawing order, so the view must lie above 0 and below the map camera's
        // depth. The x check then keeps its left edge to the right of the map's right edge.
        EXPECT_GT(cam->depth, 0.0f);
        EXPECT_LT(cam->depth, map->depth);
        EXPECT_GT(cam->viewport.x, map->viewport.x + map->viewport.w);
        // The car is moved 30 away along z, so it no longer stands on the point while the slow
        // motion runs out.
        car->transform().setPosition(point->transform().position() + vt::Vec3{0, 0.6f, 30});
        // Waiting stops as soon as the time scale is back to 1, and after 360 frames at the
        // latest, so a scale that never returns fails the next check and does not hang the test.
        for (int f = 0; f < 60 * 6 && world.time().timeScale != 1.0f; ++f) world.step(kFrame);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_EQ(chain->TargetText->text(), std::to_string(i + 1) + " / " + std::to_string(n));
        // This holds even after the last photo: the counter is full, yet the level completes only
        // during the 1.2 s run after the loop.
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
    // Unscaled time is used because the game clock runs at a fifth of normal speed during the
    // snapshot and would report far less than the two seconds that pass for the player.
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

    // The second half repeats the tap while paused. The pause holds the time scale at 0.0001, and
    // a snapshot that ran its slow motion would set 0.2 and later 1, setting the paused level
    // moving again.
    gp->PausedClick();
    world.step(kFrame);
    tap();
    EXPECT_FALSE(snap->SnapShotEffect->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0001f) << "a snapshot must not lift the pause";
}

}  // namespace
}  // namespace content::test
