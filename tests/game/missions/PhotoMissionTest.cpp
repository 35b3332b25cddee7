// The photo mission: one live photo point at a time, its slow motion and flash, the counter from
// the chain's child count, the final point's completion; and the snapshot's two-stage slow motion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MissionScene.hpp"
#include "game/missions/FlashFade.hpp"
#include "game/missions/PhotoController.hpp"
#include "game/missions/PhotosHander.hpp"
#include "game/missions/SnapShot.hpp"
#include "game/missions/photoCameraHandle.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {

// Stands in for the gameplay controller: notes the photo count each time the level completes.
class PhotoCompletionProbe : public vt::Behaviour {
    VT_TYPE(PhotoCompletionProbe)
public:
    vt::Handle<PhotosHander> chain;
    std::vector<int> seen;

    // Stores the count as it stands during the call, which lets a test tell whether completion
    // came before or after the photo was counted.
    void JeepGameCompleted() { seen.push_back(chain->currentTargetCount); }
};

// The photo points are given only the gameplay object and not this class, so the method is
// declared here to be reachable by name.
void PhotoCompletionProbe::declare(vt::TypeDecl<PhotoCompletionProbe>& d) { VT_METHOD(d, JeepGameCompleted); }
VT_DEFINE_TYPE(PhotoCompletionProbe)

namespace {

// The members depend on each other in order: the canvas holds the panel, the panel holds the
// counter text, and all of them live in the inherited world.
struct PhotoScene : MissionScene {
    vt::Object& hud = world.createObject("Canvas");
    vt::Object& panel = world.createObject("PhotoTarget", &hud);
    vt::Text& counter = world.createObject("Count", &panel).addComponent<vt::Text>();
    vt::Object& mainCamera = world.createObject("MainCamera");
    vt::Object& gameplay = world.createObject("GamePlayController");
    PhotoCompletionProbe* probe = nullptr;
    vt::Object& chainObject = world.createObject("Photos");
    PhotosHander* chain = nullptr;
    std::vector<vt::Object*> points;

    // `count` photo points 40 m apart as children of the chain, `final` the one that completes
    // (the last by default), `listed` of them in Photos.
    explicit PhotoScene(int count, int listed = -1, int final = -1) {
        if (final < 0) final = count - 1;
        // Starts hidden so that the tests can see the chain switch it on.
        panel.setActive(false);
        chain = &chainObject.addComponent<PhotosHander>();
        chain->PhotoTarget = &panel;
        chain->TargetText = &counter;
        for (int i = 0; i < count; ++i) {
            vt::Object& p = world.createObject("Photo" + std::to_string(i), &chainObject);
            // The points lie at z 40, 80, 120 and so on. The boxes are 4 m wide, so a body inside
            // one never touches the next, and the parking spot is far behind them all.
            addTrigger(p, {0, 0, 40.0f * float(i + 1)});
            vt::Object& cam = world.createObject("PhotoCamera", &p);
            cam.transform().setLocalPosition({8, 2, 10});
            vt::Object& flash = world.createObject("Flash", &cam);
            flash.setActive(false);
            auto& handle = cam.addComponent<photoCameraHandle>();
            handle.flash = &flash;
            cam.setActive(false);
            points.push_back(&p);
        }
        // A second pass, because each point refers to the one after it and that one must already
        // exist. The last point gets no successor.
        for (int i = 0; i < count; ++i) {
            auto& c = points[i]->addComponent<PhotoController>();
            c.PCH = camera(i).getComponent<photoCameraHandle>();
            c.camera = &camera(i);
            c.MainCamera = &mainCamera;
            c.NextPhoto = i + 1 < count ? points[i + 1] : nullptr;
            c.isFinal = i == final;
            c.PH = chain;
            c.gameplay = &gameplay;
        }
        // A negative `listed` means every point. A smaller number leaves the later points as
        // children of the chain but out of its list.
        for (int i = 0; i < (listed < 0 ? count : listed); ++i) chain->Photos.push_back(points[i]);
        probe = &gameplay.addComponent<PhotoCompletionProbe>();
        probe->chain = chain;
        // The first frame comes after all the wiring, so the chain sets up its counter and live
        // point from the finished scene.
        frames(1);
    }

    // Looks the camera up beneath the point, so it may be called only while that point still
    // exists.
    vt::Object& camera(int i) const { return *points[i]->transform().find("PhotoCamera"); }
    vt::Object& flash(int i) const { return *points[i]->transform().find("PhotoCamera/Flash"); }
    float scale() const { return world.time().timeScale; }
    double realNow() const { return world.time().unscaledTime; }
    // Real seconds from now until `done` holds, at most `limit`.
    template <class F>
    double realUntil(F done, double limit = 20) {
        // Measured in unscaled time, since scaled time runs at a fifth during a capture. The limit
        // ends the wait when the condition never comes true, and the caller's checks then fail
        // instead of the test hanging.
        const double from = realNow();
        while (!done() && realNow() - from < limit) frames(1);
        return realNow() - from;
    }
    // Drives into point i and waits out its capture.
    void take(int i) {
        driveInto(*points[i]);
        // The capture has already slowed time when driveInto returns, so the return to full speed
        // marks its end. If no capture began, this returns at once.
        realUntil([&] { return scale() == 1.0f; });
        driveAway();
    }
};

struct CounterCase {
    const char* what;
    int children;
    int listed;
};

// The total comes from the chain's children and the on and off switching from its list. With 5
// children and 2 listed, point 0 is on, point 1 is off, points 2 to 4 are untouched and the
// counter reads "0 / 5".
TEST(PhotosHander, theCounterShowsTheChildCountWhateverThePhotosListHolds) {
    const CounterCase cases[] = {{"every point listed", 5, 5},
                                 {"a shorter list", 5, 2},
                                 {"a single point", 1, 1},
                                 {"an empty list", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vt::LogCapture log;
        PhotoScene s(c.children, c.listed);
        EXPECT_TRUE(s.panel.activeSelf());
        EXPECT_EQ(s.chain->maxTargetCount, c.children);
        EXPECT_EQ(s.counter.text(), "0 / " + std::to_string(c.children));
        for (int i = 0; i < c.listed; ++i) EXPECT_EQ(s.points[i]->activeSelf(), i == 0) << i;
        // Points left off the list are left as they are.
        for (int i = c.listed; i < c.children; ++i) EXPECT_TRUE(s.points[i]->activeSelf()) << i;
        // Works with the empty list as well: point 0 was never switched off, so it can still take
        // a photo and raise the counter.
        s.take(0);
        EXPECT_EQ(s.counter.text(), "1 / " + std::to_string(c.children));
    }
}

TEST(PhotosHander, aListLongerThanTheChildrenStillCountsTheChildren) {
    PhotoScene s(2);
    vt::Object& stray = s.world.createObject("Elsewhere");
    // Added after the chain's first frame, which gives three list entries against two children.
    // The count is then raised directly, without a capture.
    s.chain->Photos.push_back(&stray);
    s.chain->UpdateTargetCount();
    EXPECT_EQ(s.counter.text(), "1 / 2");
}

TEST(PhotoController, aColliderWithoutThePlayerTagOnlyLogsColliding) {
    PhotoScene s(2);
    vt::Object& other = s.makeBody("Traffic", "Untagged");
    vt::LogCapture log;
    s.driveInto(*s.points[0], &other);
    // The body stays inside for two seconds, so a single log line shows that only the entry is
    // reported.
    s.seconds(2);
    EXPECT_EQ(log.count("Colliding"), 1u);
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_FALSE(s.camera(0).activeSelf());
    EXPECT_FALSE(s.points[1]->activeSelf());
    EXPECT_EQ(s.counter.text(), "0 / 2");
    EXPECT_FALSE(s.points[0]->isDestroying());
}

TEST(PhotoController, theCaptureRunsAtOneFifthSpeedFlashesAfterOneRealSecondAndEndsAfterFour) {
    PhotoScene s(2);
    vt::LogCapture log;
    // The entry in `points` is a raw pointer and cannot tell whether its object is gone. The
    // handle turns false once the point is destroyed.
    vt::Handle<vt::Object> first = s.points[0];
    s.driveInto(*s.points[0]);
    EXPECT_TRUE(log.contains("Colliding 2"));
    EXPECT_EQ(s.scale(), PhotoController::kSlowMotionScale);
    EXPECT_FLOAT_EQ(s.scale(), 0.2f);
    EXPECT_TRUE(s.camera(0).activeSelf());
    EXPECT_EQ(s.camera(0).getComponent<photoCameraHandle>()->playertrans.get(), &s.player);
    EXPECT_FALSE(s.flash(0).activeSelf());

    // The flash: 0.2 scaled seconds after the camera's first frame, a second of real time.
    const double toFlash = s.realUntil([&] { return s.flash(0).activeSelf(); });
    EXPECT_NEAR(toFlash, 1.0, 2.5 * kFrame);
    EXPECT_TRUE(log.contains("captured"));
    EXPECT_EQ(s.scale(), 0.2f);
    EXPECT_EQ(s.counter.text(), "0 / 2");

    // The end: 0.8 scaled seconds after the entry, four seconds of real time.
    const double toEnd = toFlash + s.realUntil([&] { return s.scale() == 1.0f; });
    EXPECT_NEAR(toEnd, 4.0, 2.5 * kFrame);
    EXPECT_EQ(s.counter.text(), "1 / 2");
    EXPECT_TRUE(s.points[1]->activeSelf());
    // The photo camera is not switched off when the capture ends; it disappears with its point
    // shortly afterwards.
    EXPECT_TRUE(s.camera(0).activeSelf());
    EXPECT_TRUE(s.mainCamera.activeSelf());
    EXPECT_TRUE(first);
    // Time is back at full speed, so 0.25 real seconds is enough to pass the 0.2 s delay.
    s.seconds(0.25);
    EXPECT_FALSE(first) << "the point goes 0.2 s after its capture";
}

TEST(PhotoController, thePhotoCameraKeepsTurnedTowardsTheVehicle) {
    PhotoScene s(1);
    s.driveInto(*s.points[0]);
    // The camera stands at {8, 2, 50}, so these positions lie on both sides of it. The six frames
    // take a tenth of a second, well inside the four-second capture.
    for (float x : {-10.0f, 0.0f, 15.0f}) {
        s.player.transform().setPosition({x, 0, 60});
        s.frames(2);
        const vt::Vec3 cam = s.camera(0).transform().position();
        const vt::Vec3 want = (s.player.transform().position() - cam).normalized();
        // Both vectors have unit length, so a dot product above 0.999 means the camera is within
        // about 2.6 degrees of the vehicle.
        EXPECT_GT(vt::dot(s.camera(0).transform().forward(), want), 0.999f) << x;
    }
}

TEST(PhotoController, withReducedMotionThePhotoCameraAimsOnceAndHoldsStill) {
    PhotoScene s(1);
    // Set before the point is entered, because the single aim happens when the camera comes on.
    s.world.addService(std::make_unique<vt::Settings>(s.world)).set(keys::ReducedMotion, 1);
    s.driveInto(*s.points[0]);
    s.frames(2);
    const vt::Vec3 cam = s.camera(0).transform().position();
    const vt::Vec3 aimed = s.camera(0).transform().forward();
    EXPECT_GT(vt::dot(aimed, (s.player.transform().position() - cam).normalized()), 0.999f) << "aimed as it came on";
    s.player.transform().setPosition({15, 0, 60});
    s.frames(3);
    // Compared with the earlier direction rather than with the player, and more strictly than the
    // aim itself: the camera may turn by only about a quarter of a degree.
    EXPECT_GT(vt::dot(s.camera(0).transform().forward(), aimed), 0.99999f) << "it does not swing after the car";
    EXPECT_EQ(s.scale(), 0.2f) << "the photo's slow motion still runs";
}

TEST(PhotoController, theFinalPointCompletesFirstAndTheCounterRisesAfterInTheSameCall) {
    PhotoScene s(3);
    s.take(0);
    s.take(1);
    // Ordinary points raise the counter without sending the completion message.
    EXPECT_TRUE(s.probe->seen.empty());
    s.take(2);
    ASSERT_EQ(s.probe->seen.size(), 1u);
    EXPECT_EQ(s.probe->seen[0], 2) << "the message comes before the third photo is counted";
    EXPECT_EQ(s.chain->currentTargetCount, 3);
    EXPECT_EQ(s.counter.text(), "3 / 3");
}

struct FinalCase {
    const char* what;
    int final;       // the point with isFinal
    int completeAt;  // photos taken when the level completes
};

// Completion depends on isFinal alone. With the middle point final, the message comes at the
// second photo, when the probe still sees a count of 1.
TEST(PhotoController, theLevelCompletesOnTheFinalPointWhateverTheCount) {
    const FinalCase cases[] = {{"final at the end", 2, 3}, {"final in the middle", 1, 2}, {"final first", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoScene s(3, -1, c.final);
        for (int i = 0; i < 3; ++i) {
            s.take(i);
            // The loop goes on past the completing photo, which shows that later points still work
            // and that the message is not sent again.
            EXPECT_EQ(s.probe->seen.size(), i + 1 >= c.completeAt ? 1u : 0u) << "after photo " << i;
        }
        ASSERT_FALSE(s.probe->seen.empty());
        EXPECT_EQ(s.probe->seen[0], c.completeAt - 1);
    }
}

TEST(PhotoController, aPointEnteredAgainDuringItsCaptureCountsAndCompletesOnce) {
    PhotoScene s(1);
    s.driveInto(*s.points[0]);
    // The capture goes on after the body has left, so the second entry falls within it and has to
    // be ignored.
    s.driveAway();
    s.driveInto(*s.points[0]);
    s.realUntil([&] { return s.scale() == 1.0f; });
    // Extra time in which a second capture or a second count would show up.
    s.seconds(1);
    EXPECT_EQ(s.probe->seen.size(), 1u);
    EXPECT_EQ(s.counter.text(), "1 / 1");
}

TEST(PhotoController, onlyTheLivePointTakesAPhoto) {
    PhotoScene s(3);
    s.driveInto(*s.points[1]);  // switched off by the chain: no trigger
    s.seconds(1);
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_EQ(s.counter.text(), "0 / 3");
    s.driveAway();
    s.take(0);
    // Point 1 gave nothing before, and now works because finishing point 0 switched it on.
    s.take(1);
    EXPECT_EQ(s.counter.text(), "2 / 3");
    EXPECT_TRUE(s.points[2]->activeSelf());
}

// The effect object is created switched on and SnapShot hides it in the first frame, so each test
// starts with it off.
struct SnapScene : MissionScene {
    vt::Object& effect = world.createObject("SnapShotEffect");
    vt::Object& holder = world.createObject("Snap");
    SnapShot* snap = nullptr;
    SnapScene() {
        snap = &holder.addComponent<SnapShot>();
        snap->SnapShotEffect = &effect;
        frames(1);
    }
    float scale() const { return world.time().timeScale; }
    // Real seconds for which the time scale stays at `s`.
    double realAt(float s) {
        // Returns zero when the scale is not `s` to begin with. The cap of 600 frames, ten
        // seconds, keeps a scale that never changes from looping forever. Exact comparison works
        // because the same literals are set and tested.
        const double from = world.time().unscaledTime;
        for (int i = 0; i < 600 && scale() == s; ++i) frames(1);
        return world.time().unscaledTime - from;
    }
};

// Each realAt() call starts where the previous stage ended, so together the two cover the whole
// run without a gap.
TEST(SnapShot, runsASecondAtOneFifthThenASecondAtOneTenthThenPutsTimeBack) {
    SnapScene s;
    EXPECT_FALSE(s.effect.activeSelf());
    s.snap->SnapShotOn();
    EXPECT_TRUE(s.effect.activeSelf());
    EXPECT_EQ(s.scale(), 0.2f);
    EXPECT_NEAR(s.realAt(0.2f), 1.0, 2.5 * kFrame);
    EXPECT_EQ(s.scale(), 0.1f);
    EXPECT_TRUE(s.effect.activeSelf());
    EXPECT_NEAR(s.realAt(0.1f), 1.0, 2.5 * kFrame);
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_FALSE(s.effect.activeSelf());
    EXPECT_FALSE(s.snap->running());
}

TEST(SnapShot, aPressWhilePausedLeavesThePauseAlone) {
    SnapScene s;
    // A pause here is a tiny scale above zero, so the snapshot has to recognise it as such.
    // Running its stages would end by setting the scale to 1 and so lift the pause.
    s.world.setTimeScale(0.0001f);
    vt::LogCapture log;
    s.snap->SnapShotOn();
    EXPECT_EQ(s.scale(), 0.0001f);
    EXPECT_FALSE(s.effect.activeSelf());
    EXPECT_TRUE(log.contains("paused"));
}

TEST(SnapShot, aSecondPressWhileOneRunsDoesNotCutItShort) {
    SnapScene s;
    s.snap->SnapShotOn();
    // Waits out the first stage, so the second press lands at the start of the slower one. A
    // restart would put the scale back to 0.2, and a cut would make the remaining second shorter.
    s.realAt(0.2f);
    s.snap->SnapShotOn();
    EXPECT_EQ(s.scale(), 0.1f);
    EXPECT_NEAR(s.realAt(0.1f), 1.0, 2.5 * kFrame);
    EXPECT_EQ(s.scale(), 1.0f);
    // Once over, it can be taken again.
    s.snap->SnapShotOn();
    EXPECT_EQ(s.scale(), 0.2f);
}

TEST(FlashFade, lightsUpEachTimeItComesOnAndFadesOutOverItsTime) {
    MissionScene s;
    vt::Object& flash = s.world.createObject("Flash");
    auto& image = flash.addComponent<vt::Image>();
    auto& fade = flash.addComponent<FlashFade>();
    fade.peak = 0.8f;
    fade.fadeTime = 0.5f;
    flash.setActive(false);
    s.frames(1);
    // The second round starts from the zero left by the first, so it proves that the flash lights
    // up again and not only once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        flash.setActive(true);
        // Read before any frame has run, so switching the object on must itself set the alpha to
        // the peak.
        EXPECT_FLOAT_EQ(image.color.a, 0.8f);
        s.seconds(0.25);
        // Half of the 0.5 s fade has passed, so half of 0.8 remains. One frame changes the alpha
        // by about 0.027, which makes the tolerance nearly two frames.
        EXPECT_NEAR(image.color.a, 0.4f, 0.05f);
        s.seconds(0.3);
        // 0.55 s is past the end of the fade, and the exact zero shows that the alpha stops there
        // and does not go negative.
        EXPECT_EQ(image.color.a, 0.0f);
        flash.setActive(false);
        s.frames(1);
    }
}

}  // namespace
}  // namespace game::test
