// The cut-away trigger, the face-the-player and face-the-camera turners, the map camera and its
// hand-over, the mass marker, the spinner and the diagnostic logger.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "CameraRig.hpp"
#include "game/cameras/CameraLookToword.hpp"
#include "game/cameras/CameraMath.hpp"
#include "game/cameras/CameraON.hpp"
#include "game/cameras/LookAtCamera.hpp"
#include "game/cameras/RadarCameraFollow.hpp"
#include "game/cameras/myscriptForCam.hpp"
#include "game/cameras/rotatecamera.hpp"
#include "game/cameras/setMapCamera.hpp"
#include "game/cameras/setcom.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/settings/Settings.hpp"

namespace game::test {
namespace {

// Far outside the trigger zones, which stand at z 40 and z 30, so a body starts with no overlap
// and can enter later.
const vt::Vec3 kAway{0, 0, -500};

// Makes a solid body that moves only when a test sets its transform: gravity is off and a
// kinematic body ignores forces. The tag is a parameter because the tests tell bodies apart by it.
vt::Object& body(vt::World& w, const std::string& name, const std::string& tag) {
    vt::Object& o = w.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(kAway);
    auto& rb = o.addComponent<vt::Rigidbody>();
    rb.setUseGravity(false);
    rb.setKinematic(true);
    o.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
    return o;
}

// Makes a box zone that reports overlaps instead of blocking. It is 4 units wide, so a 2 unit body
// placed at its centre lies wholly inside.
vt::Object& trigger(vt::World& w, const std::string& name, vt::Vec3 at) {
    vt::Object& o = w.createObject(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<vt::BoxCollider>();
    box.size = {4, 4, 4};
    box.setTrigger(true);
    return o;
}

// Puts the body at the zone's centre and runs frames until the physics step count changes. A frame
// can pass without a physics step, above all in slow motion, so a fixed number of frames might end
// before the overlap is noticed.
void enter(CameraRig& r, vt::Object& who, vt::Object& zone) {
    who.transform().setPosition(zone.transform().position());
    const auto steps = r.world.time().fixedStepCount;
    while (r.world.time().fixedStepCount == steps) r.frames();
}

// A new entry needs the body to be outside first, so a test that enters twice calls this in
// between.
void leave(CameraRig& r, vt::Object& who) {
    who.transform().setPosition(kAway);
    r.frames(2);
}

// Members are built in the order written. The cut-away component comes last because it is added to
// the zone, which must exist by then.
struct CutAwayRig : CameraRig {
    vt::Object& zone = trigger(world, "CutAway", {0, 0, 40});
    vt::Object& shot = world.createObject("CutAwayCamera");
    vt::Object& car = world.createObject("TransparentCar");
    vt::Object& player = body(world, "Player", "Player");
    CameraON& cut = zone.addComponent<CameraON>();

    CutAwayRig() {
        shot.addComponent<vt::Camera>();
        // The shot starts switched off, so finding it active later means that the cut-away
        // switched it on.
        shot.setActive(false);
        cut.CameraOnOff = &shot;
        cut.TransparentCar = &car;
        // One frame with the player still far away lets the component start before a test makes
        // the player enter.
        frames();
    }
};

// Starts from three time scales, so an end that restored the earlier value would fail for 0.3 and
// 2.0.
TEST(CameraON, theCutAwayLastsTwoPointSixRealSecondsThenTimeRunsAtOneWhateverItWas) {
    for (float before : {1.0f, 0.3f, 2.0f}) {
        CutAwayRig r;
        r.world.setTimeScale(before);
        r.frames();
        enter(r, r.player, r.zone);
        EXPECT_TRUE(r.shot.activeSelf()) << before;
        EXPECT_FALSE(r.car.activeSelf()) << before;
        EXPECT_EQ(r.world.time().timeScale, CameraON::kSlowMotion);
        // Real time is measured because slow motion stretches the game clock. The 10 second limit
        // on the loop makes a shot that never ends fail the test instead of hanging it.
        const double realStart = r.world.time().unscaledTime;
        while (r.shot.activeSelf() && r.world.time().unscaledTime - realStart < 10) r.frames();
        // The length is counted in game time, so dividing it by the slow time scale gives the real
        // seconds. The 0.05 leaves room for whole frames at either end.
        EXPECT_NEAR(r.world.time().unscaledTime - realStart, CameraON::kSeconds / CameraON::kSlowMotion, 0.05)
            << before;
        EXPECT_EQ(r.world.time().timeScale, 1.0f) << before;
        EXPECT_FALSE(r.car.activeSelf()) << "the hidden car stays hidden";
    }
}

TEST(CameraON, withReducedMotionTheSlowMotionRunsInTheDrivingViewWithTheCarShown) {
    CutAwayRig r;
    // The setting has to be in place before the player enters, since the checks straight after the
    // entry already expect the reduced form.
    r.world.addService(std::make_unique<vt::Settings>(r.world)).set(keys::ReducedMotion, 1);
    enter(r, r.player, r.zone);
    EXPECT_EQ(r.world.time().timeScale, CameraON::kSlowMotion);
    EXPECT_FALSE(r.shot.activeSelf());
    EXPECT_TRUE(r.car.activeSelf());
    // The shot never comes on here, so the return of the time scale to 1 marks the end instead.
    const double realStart = r.world.time().unscaledTime;
    while (r.world.time().timeScale != 1.0f && r.world.time().unscaledTime - realStart < 10) r.frames();
    EXPECT_NEAR(r.world.time().unscaledTime - realStart, CameraON::kSeconds / CameraON::kSlowMotion, 0.05);
    EXPECT_TRUE(r.car.activeSelf());
}

TEST(CameraON, onlyThePlayerStartsIt) {
    CutAwayRig r;
    // Built exactly like the player apart from its name and tag, so the tag is what keeps it from
    // starting the cut-away.
    vt::Object& traffic = body(r.world, "Traffic", "Untagged");
    enter(r, traffic, r.zone);
    EXPECT_FALSE(r.shot.activeSelf());
    EXPECT_EQ(r.world.time().timeScale, 1.0f);
    EXPECT_TRUE(r.car.activeSelf());
}

// Overlaps two runs about 0.6 s of game time apart and checks the end of each. The first wait
// stops 0.05 s after the first run's end, while the second still has more than half a second to
// go.
TEST(CameraON, aSecondEntryRunsASecondCutAwayAndBothEndAtOne) {
    CutAwayRig r;
    enter(r, r.player, r.zone);
    leave(r, r.player);
    // Game time, not real time, because both runs are timed by the scaled clock.
    const double first = r.world.time().time;
    while (r.world.time().time < first + 0.6) r.frames();
    enter(r, r.player, r.zone);
    // The first one ends on time and switches the shot off although the second still runs.
    while (r.world.time().time < first + CameraON::kSeconds + 0.05) r.frames();
    EXPECT_FALSE(r.shot.activeSelf());
    EXPECT_EQ(r.world.time().timeScale, 1.0f);
    r.frames();
    // The first run has already put the scale back to 1. Moving it to 0.5 makes the second run's
    // end visible, since that end has to bring it to 1 again.
    r.world.setTimeScale(0.5f);
    while (r.world.time().time < first + 0.6 + CameraON::kSeconds + 0.1) r.frames();
    EXPECT_EQ(r.world.time().timeScale, 1.0f);
}

TEST(LookAtCamera, facesTheCameraEveryFrameOrOnlyAtStart) {
    for (bool onlyOnAwake : {false, true}) {
        CameraRig r;
        vt::Object& cam = r.world.createObject("Main");
        cam.setTag("MainCamera");
        cam.addComponent<vt::Camera>();
        cam.transform().setPosition({0, 5, -20});
        vt::Object& sign = r.world.createObject("Sign");
        sign.transform().setPosition({10, 0, 10});
        auto& look = sign.addComponent<LookAtCamera>();
        // Set before the first frame, because the component may look once at its start and not
        // again.
        look.lookOnlyOnAwake = onlyOnAwake;
        r.frames();
        // The cosine of the angle between the sign's forward and the line to the camera: 1 means
        // facing it straight on, 0 means side on.
        auto facing = [&] {
            const vt::Vec3 to = (cam.transform().position() - sign.transform().position()).normalized();
            return vt::dot(to, sign.transform().forward());
        };
        EXPECT_NEAR(facing(), 1.0f, 1e-4f) << "the main camera stands in for an empty field";
        const vt::Quat atStart = sign.transform().rotation();
        // The camera moves to the other side of the sign, so an old rotation cannot pass for a new
        // one.
        cam.transform().setPosition({-30, 2, 40});
        r.frames(3);
        if (onlyOnAwake) {
            EXPECT_EQ(sign.transform().rotation(), atStart);
        } else {
            EXPECT_NEAR(facing(), 1.0f, 1e-4f);
        }
    }
}

TEST(CameraLookToword, keepsTurningTowardsThePlayerWhileItExists) {
    CameraRig r;
    vt::Object& player = r.world.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({20, 0, 0});
    vt::Object& watcher = r.world.createObject("Watcher");
    watcher.addComponent<CameraLookToword>();
    // The watcher stands at the origin, so the player's position, normalised, is also the
    // direction it should face.
    for (vt::Vec3 p : {vt::Vec3{20, 0, 0}, vt::Vec3{-5, 3, 30}, vt::Vec3{0, -2, -40}}) {
        player.transform().setPosition(p);
        r.frames();
        EXPECT_NEAR(vt::dot(p.normalized(), watcher.transform().forward()), 1.0f, 1e-4f);
    }
    const vt::Quat last = watcher.transform().rotation();
    // With the player gone there is nothing to face. The watcher must keep its last rotation
    // rather than reset.
    r.world.destroy(player);
    r.frames(2);
    EXPECT_EQ(watcher.transform().rotation(), last);
}

// Sets up a map camera with two possible targets. The car is switched on and becomes the target,
// while the walker stays off until a test enables it.
struct MapRig : CameraRig {
    vt::Object& mapCamera = world.createObject("MapCamera");
    RadarCameraFollow& follow = mapCamera.addComponent<RadarCameraFollow>();
    vt::Object& car = world.createObject("Car");
    vt::Object& walker = world.createObject("Walker");

    MapRig() {
        mapCamera.transform().setPosition({0, 55, 0});
        // A pitch of 90 looks straight down, and the yaw of 30 is the heading that the tests read
        // back.
        mapCamera.transform().setRotation(vt::Quat::euler(90, 30, 0));
        car.transform().setPosition({100, 2, -40});
        car.transform().setRotation(vt::Quat::euler(0, 120, 0));
        // Switched on after the reference is set, as a loaded scene does.
        for (vt::Object* o : {&car, &walker}) {
            o->setActive(false);
            o->addComponent<setMapCamera>().rccCameraFollow = &follow;
        }
        car.setActive(true);
        frames();
    }
    vt::Vec3 down() const { return mapCamera.transform().forward(); }
};

TEST(RadarCameraFollow, withoutDampingKeepsItsHeadingAndHeightAndSlidesOverTheTarget) {
    MapRig r;
    // The checks below mean nothing if the car is not the target, so the test stops here when the
    // hand-over failed.
    ASSERT_EQ(r.follow.target.get(), &r.car);
    for (vt::Vec3 p : {vt::Vec3{100, 2, -40}, vt::Vec3{-250, 8, 300}}) {
        r.car.transform().setPosition(p);
        // The car faces 100 and then -250 degrees, neither of which matches the camera's 30, so a
        // camera that copied the car's heading would be caught.
        r.car.transform().setRotation(vt::Quat::euler(0, p.x, 0));
        r.frames();
        const vt::Vec3 at = r.mapCamera.transform().position();
        EXPECT_NEAR(at.x, p.x, 1e-3f);
        EXPECT_NEAR(at.z, p.z, 1e-3f);
        // The height stays at 55 although the car sits at 2 and then at 8.
        EXPECT_NEAR(at.y, 55, 1e-3f);
        EXPECT_NEAR(r.down().y, -1, 1e-5f) << "straight down";
        EXPECT_NEAR(cameras::headingOf(r.mapCamera.transform().rotation()), 30, 1e-2f);
    }
}

TEST(RadarCameraFollow, withDampingTurnsAndRisesTowardsTheTarget) {
    struct Case {
        float rate;  // per second
    };
    for (const Case c : {Case{1}, Case{6}, Case{1000}}) {
        MapRig r;
        r.follow.rotationDamping = c.rate;
        r.follow.heightDamping = c.rate;
        // The share of the way covered in one frame. Rate 1 gives 1/60 and rate 6 gives 0.1. Rate
        // 1000 would give about 16.7 and is held at 1, so the camera lands on its target without
        // overshooting.
        const float k = vt::clampv(c.rate * float(kFrame), 0.0f, 1.0f);
        // Heading and height are read before the frame runs, because the expected values are
        // worked out from where the camera started.
        const float heading0 = cameras::headingOf(r.mapCamera.transform().rotation());
        const float y0 = r.mapCamera.transform().position().y;
        r.frames();
        const float wantedHeight = r.car.transform().position().y + r.follow.height;
        EXPECT_NEAR(r.mapCamera.transform().position().y, y0 + (wantedHeight - y0) * k, 1e-3f) << c.rate;
        // The car faces 120 and the camera starts at 30, so at rate 6 one frame brings the heading
        // to 39.
        EXPECT_NEAR(cameras::headingOf(r.mapCamera.transform().rotation()),
                    cameras::lerpAngle(heading0, 120, k), 1e-2f)
            << c.rate;
        EXPECT_NEAR(r.down().y, -1, 1e-5f);
    }
}

TEST(setMapCamera, theLastOneEnabledIsFollowed) {
    MapRig r;
    EXPECT_EQ(r.follow.target.get(), &r.car);
    // No frame is stepped between the switch and the check: the target changes during setActive
    // itself.
    r.walker.setActive(true);
    EXPECT_EQ(r.follow.target.get(), &r.walker);
    // The car was enabled before the walker. Switching it off and on makes it the latest again, so
    // the order of enabling decides and not the order of creation.
    r.car.setActive(false);
    r.car.setActive(true);
    EXPECT_EQ(r.follow.target.get(), &r.car);
}

TEST(setcom, aMarkerLightensThePlayerForTwoSecondsThenSetsItHeavy) {
    CameraRig r;
    vt::Object& player = body(r.world, "Player", "Player");
    auto* rb = player.getComponent<vt::Rigidbody>();
    rb->setMass(1500);
    vt::Object& zone = trigger(r.world, "MassZone", {0, 0, 30});
    zone.addComponent<setcom>();
    vt::Object& marker = body(r.world, "Marker", "setcomvalue");
    vt::Object& other = body(r.world, "Other", "Untagged");
    r.frames();
    enter(r, other, zone);
    EXPECT_EQ(rb->mass, 1500.0f) << "only markers count";
    // Opened after the untagged body has entered, so the single line counted below belongs to the
    // marker's entry.
    vt::LogCapture log;
    enter(r, marker, zone);
    EXPECT_EQ(rb->mass, setcom::kLight);
    EXPECT_EQ(log.count("player"), 1u);
    // The two waits stop at 1.9 and 2.1 s, on either side of the two seconds, so the change is
    // pinned down to within a tenth of a second or so.
    const double t = r.world.time().time;
    while (r.world.time().time < t + 1.9) r.frames();
    EXPECT_EQ(rb->mass, setcom::kLight);
    while (r.world.time().time < t + 2.1) r.frames();
    EXPECT_EQ(rb->mass, setcom::kHeavy) << "not the mass it had before";
}

TEST(rotatecamera, spinsAboutItsOwnVerticalAxisBySpeedTimesFrameTime) {
    for (float speed : {30.0f, -90.0f}) {
        CameraRig r;
        vt::Object& o = r.world.createObject("Spinner");
        o.transform().setRotation(vt::Quat::euler(0, 0, 20));  // tilted: its own axis is not the world's
        o.addComponent<rotatecamera>().speed = speed;
        const vt::Vec3 axis = o.transform().up();
        float turned = 0;
        for (int i = 0; i < 30; ++i) {
            r.frames();
            // Adds up the frame times the world really used. With 30 frames of 1/60 s, speed 30
            // gives 15 degrees and -90 gives -45.
            turned += speed * r.world.time().frameDelta;
        }
        EXPECT_NEAR(vt::dot(o.transform().up(), axis), 1.0f, 1e-5f);
        // The tilt comes first and the spin is multiplied on its right, which makes it a turn
        // about the tilted axis. The reverse order would turn about the world's vertical.
        const vt::Quat expected = vt::Quat::euler(0, 0, 20) * vt::Quat::angleAxis(turned, vt::Vec3::up());
        // Compared by direction: an angle read through acos near 1 is too coarse in floats.
        const vt::Vec3 f = o.transform().forward(), want = expected * vt::Vec3::forward();
        EXPECT_NEAR(vt::distance(f, want), 0, 1e-4f) << speed;
    }
}

TEST(myscriptForCam, logsItsStartEachFrameAndWhereThePointerWentDown) {
    CameraRig r;
    vt::LogCapture log;
    r.world.createObject("Logger").addComponent<myscriptForCam>();
    r.frames(2);
    EXPECT_EQ(log.count("in start"), 1u);
    EXPECT_EQ(log.count("in update"), 0u) << "a line each frame stays out of a player's log";
    // The minimum level is shared by the whole program, so it is saved here and put back after the
    // three frames to leave other tests unaffected.
    const vt::LogLevel was = vt::Log::minimumLevel();
    vt::Log::setMinimumLevel(vt::LogLevel::Debug);
    r.frames(3);
    vt::Log::setMinimumLevel(was);
    EXPECT_EQ(log.count("in update"), 3u);
    EXPECT_EQ(log.count("mouse position"), 0u);
    // The first frame with the pointer held counts as the press. Its position, with a z of 0, is
    // what the logged line must contain.
    r.drag({321, 123}, {});
    r.drag({330, 130}, {});  // still held: not a new press
    EXPECT_EQ(log.count("mouse position"), 1u);
    EXPECT_TRUE(log.contains("(321.0, 123.0, 0.0)"));
}

}  // namespace
}  // namespace game::test
