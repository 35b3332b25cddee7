// The timed pieces around scenes: the main menu's splash, the intro cut-scene, the delayed
// switch-on, the black-out overlay and the frame-rate setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../play/GameplayRig.hpp"
#include "FlowWorld.hpp"
#include "game/flow/BlackOutController.hpp"
#include "game/flow/FrameSetting.hpp"
#include "game/flow/GameObjectsForcFullyEnable.hpp"
#include "game/flow/StartGame.hpp"
#include "game/flow/StartSceneScript.hpp"
#include "game/play/IntroMemory.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"

namespace game::test {

// Records, in order, the objects that are switched on.
class EnableProbe : public vt::Behaviour {
    VT_TYPE(EnableProbe)
public:
    // One list serves the whole test process and outlives each world, so a test that reads it must
    // clear it before its own objects are switched on.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void onEnable() override { journal().push_back(object().name()); }
};
void EnableProbe::declare(vt::TypeDecl<EnableProbe>&) {}
VT_DEFINE_TYPE(EnableProbe)

namespace {

// What is shown at a moment of a timed sequence.
struct Moment {
    double at;  // seconds after the behaviour's start
    // What the two flags stand for is up to the test: the menu panel and the splash for StartGame,
    // the scene camera and the cut-scene object for StartSceneScript.
    bool first;
    bool second;
};

// Steps whole frames, so it stops on the first frame at or past the moment. A moment already
// behind the clock runs nothing, which is why each list of moments is in rising order.
void runTo(FlowWorld& w, double start, double at) {
    while (w.now() < start + at) w.frames(1);
}

TEST(StartGame, holdsTheMenuPanelBackForTenSecondsThenShowsItAndHidesTheSplash) {
    FlowWorld w;
    w.open("MainMenuVortrel");
    vt::Object& menu = w.world.createObject("MainMenu");
    vt::Object& splash = w.world.createObject("Splash");
    splash.addComponent<StartGame>().MainMenu = &menu;
    w.frames(1);
    // The frame just run has already moved the clock on, so one frame is taken back to count from
    // where the behaviour's first frame began.
    const double started = w.now() - kFrame;
    // The last two moments sit round the ten-second mark, six frames before it and three after, so
    // a frame of rounding cannot change the result.
    const Moment moments[] = {{0.1, false, true}, {5, false, true}, {9.9, false, true}, {10.05, true, false}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        runTo(w, started, m.at);
        EXPECT_EQ(menu.activeSelf(), m.first);
        EXPECT_EQ(splash.activeSelf(), m.second);
    }
}

// A player who has seen the splash skips it: any key, click, touch or pad press ends it as it
// is let go, and not before, so the press that cut it short never lands on the menu's buttons.
TEST(StartGame, aKeyAClickATouchOrAPadPressEndsTheSplashAsItIsLetGo) {
    struct Case {
        const char* what;
        std::function<void(vt::Input&)> press;
        std::function<void(vt::Input&)> release;
    };
    const Case cases[] = {
        {"a key", [](vt::Input& in) { in.setKey("Space", true); }, [](vt::Input& in) { in.setKey("Space", false); }},
        {"a click", [](vt::Input& in) { in.setPointer({400, 300}, true); },
         [](vt::Input& in) { in.setPointer({400, 300}, false); }},
        {"a touch", [](vt::Input& in) { in.setTouches({vt::Touch{}}); }, [](vt::Input& in) { in.setTouches({}); }},
        {"a pad press", [](vt::Input& in) { in.pressNavigation(vt::NavPress::Submit); }, [](vt::Input&) {}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so a splash ended by one kind of input cannot pass for the
        // next.
        FlowWorld w;
        w.open("MainMenuVortrel");
        vt::Object& menu = w.world.createObject("MainMenu");
        vt::Object& splash = w.world.createObject("Splash");
        splash.addComponent<StartGame>().MainMenu = &menu;
        // A case runs at most 60 + 1 + 20 + 2 = 83 frames after the splash is added, about 1.4 s.
        // That is far short of the ten-second wait, so only the input can have ended the splash.
        w.frames(60);
        ASSERT_FALSE(menu.activeSelf()) << c.what;
        c.press(w.world.service<vt::Input>());
        w.frames(1);
        // The pad press is a single call with an empty release, so it has no held stretch to
        // check.
        if (std::string(c.what) != "a pad press") {
            w.frames(20);
            EXPECT_FALSE(menu.activeSelf()) << c.what << ": still held, the menu stays back";
        }
        c.release(w.world.service<vt::Input>());
        w.frames(2);
        EXPECT_TRUE(menu.activeSelf()) << c.what;
        EXPECT_FALSE(splash.activeSelf()) << c.what;
    }
}

// Back from a level's Next the menu opens on the showroom before the splash starts: the splash
// must neither cover that screen nor bring the menu panel back over it later.
TEST(StartGame, aMenuPanelAlreadyHiddenStaysHiddenAndTheSplashGoesAtOnce) {
    FlowWorld w;
    w.open("MainMenuVortrel");
    vt::Object& menu = w.world.createObject("MainMenu");
    // Hidden before the splash gets its first frame, so StartGame finds the panel already off when
    // it starts.
    menu.setActive(false);
    vt::Object& splash = w.world.createObject("Splash");
    splash.addComponent<StartGame>().MainMenu = &menu;
    w.frames(1);
    const double started = w.now() - kFrame;
    // The later moments lie past the ten seconds at which the splash would otherwise show the
    // panel, so a timer left running would be caught here.
    const Moment moments[] = {{0.05, false, false}, {10.05, false, false}, {12, false, false}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        runTo(w, started, m.at);
        EXPECT_EQ(menu.activeSelf(), m.first);
        EXPECT_EQ(splash.activeSelf(), m.second);
    }
}

// The shot plays once per level in a run: a level whose intro already played (a restart) starts
// on the driving camera, while another level's earlier intro changes nothing.
TEST(StartSceneScript, filmsNineSecondsThenHidesItsCameraAndTwoSecondsLaterItselfOncePerLevel) {
    struct Case {
        int shownBefore;  // level whose intro already played, -1 for none
        std::vector<Moment> moments;
    };
    // Each switch is looked at from both sides: the camera goes between 8.9 and 9.05 s, the object
    // itself between 10.9 and 11.05 s.
    const std::vector<Moment> films = {
        {0.05, true, true}, {8.9, true, true}, {9.05, false, true}, {10.9, false, true}, {11.05, false, false}};
    // The level played is 2. With no intro shown, or only level 3's, the shot runs in full; with
    // level 2's own shown, camera and object are off from the first frame. The moment 0.0 is
    // already past, so it checks the state straight after that frame.
    const Case cases[] = {{-1, films}, {3, films}, {2, {{0.0, false, false}, {0.05, false, false}, {9.5, false, false}}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shownBefore);
        FlowWorld w;
        // The chosen level and the memory of shown intros are set before the script exists, so
        // both are in place when it starts.
        w.world.service<vt::Settings>().set(keys::SelectedTask, 2);
        if (k.shownBefore >= 0) w.world.service<IntroMemory>().markShown(k.shownBefore);
        w.open("GamePlayVortrel");
        vt::Object& camera = w.world.createObject("SceneCam");
        // The camera begins switched off, so seeing it on at 0.05 s proves that the script turned
        // it on.
        camera.setActive(false);
        vt::Object& cut = w.world.createObject("CutScene");
        cut.addComponent<StartSceneScript>().SceneCam = &camera;
        w.frames(1);
        const double started = w.now() - kFrame;
        for (const Moment& m : k.moments) {
            SCOPED_TRACE(m.at);
            runTo(w, started, m.at);
            EXPECT_EQ(camera.activeSelf(), m.first);
            EXPECT_EQ(cut.activeSelf(), m.second);
        }
    }
}

TEST(StartSceneScript, carInitlisationPutsTheChosenVehicleBackOnTheLevelsStart) {
    GameplayRig rig(3, 2);
    rig.start();
    vt::Object* car = rig.controller->SelectedRickShaw.get();
    ASSERT_TRUE(car);
    // Moved far off first, so a call that did nothing would leave the car here and fail the checks
    // below.
    car->transform().setPosition({500, 3, 500});
    vt::Object& cut = rig.world.createObject("CutScene");
    auto& script = cut.addComponent<StartSceneScript>();
    script.SceneCam = &rig.world.createObject("SceneCam");
    rig.world.callMethod(script, "carInitlisation");
    // The test never sets gamePlay, so the script must have found the controller itself.
    EXPECT_EQ(script.gamePlay.get(), rig.controller);
    const vt::Vec3 start = rig.startPoints[0]->transform().position();
    // Only x and z are compared; the height the car is put back at is left open.
    EXPECT_NEAR(car->transform().position().x, start.x, 1e-3);
    EXPECT_NEAR(car->transform().position().z, start.z, 1e-3);
}

TEST(StartSceneScript, carInitlisationWithoutAGameplayControllerSaysSoAndDoesNothing) {
    FlowWorld w;
    w.open("GamePlayVortrel");
    auto& script = w.world.createObject("CutScene").addComponent<StartSceneScript>();
    vt::LogCapture log;
    // No frame is run, and the capture opens just before this call, so the one message counted
    // comes from the call itself.
    script.carInitlisation();
    EXPECT_FALSE(script.gamePlay);
    EXPECT_EQ(log.count("no gameplay controller"), 1u);
}

TEST(GameObjectsForcFullyEnable, switchesItsObjectsOnInArrayOrderAFractionOfASecondAfterItIsCreated) {
    FlowWorld w;
    w.open("GamePlayVortrel");
    EnableProbe::journal().clear();
    std::vector<vt::Object*> objects;
    // Created in an order that is neither the array's nor the expected one, so following creation
    // order would journal Third, First, Second and fail.
    for (const char* name : {"Third", "First", "Second"}) {
        vt::Object& o = w.world.createObject(name);
        // Switched off before the probe is added, so the journal holds only what the enabler
        // switches on.
        o.setActive(false);
        o.addComponent<EnableProbe>();
        objects.push_back(&o);
    }
    vt::Object& doomed = w.world.createObject("Doomed");
    doomed.setActive(false);
    auto& enabler = w.world.createObject("Enabler").addComponent<GameObjectsForcFullyEnable>();
    // The array picks indices 1, 2 and 0, which gives First, Second, Third. The doomed object sits
    // after First, so stopping at its dead entry would leave the other two off.
    enabler.ObjectsToEnable = {objects[1], &doomed, objects[2], objects[0]};
    const double created = w.now();
    w.world.destroy(doomed);
    // Checked three frames either side of the delay, counted from the enabler's creation and not
    // from its first frame.
    runTo(w, created, GameObjectsForcFullyEnable::kDelay - 0.05);
    for (vt::Object* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
    runTo(w, created, GameObjectsForcFullyEnable::kDelay + 0.05);
    for (vt::Object* o : objects) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_EQ(EnableProbe::journal(), (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST(BlackOutController, hideBlackOutHidesTheOverlayItSitsOn) {
    FlowWorld w;
    w.open("MainMenuVortrel");
    vt::Object& overlay = w.world.createObject("BlackOut");
    vt::Object& child = w.world.createObject("Fade", &overlay);
    auto& c = overlay.addComponent<BlackOutController>();
    EXPECT_TRUE(w.world.callMethod(c, "HideBlackOut"));
    EXPECT_FALSE(overlay.activeSelf());
    // Asked of the hierarchy, because the child is hidden through its parent and its own flag need
    // not change.
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST(FrameSetting, asksForSixHundredFramesASecondOnceItStarts) {
    FlowWorld w;
    vt::BuildSettings build;
    auto& app = w.world.addService(std::make_unique<vt::AppServices>(w.world, build));
    w.open("Boot");
    w.world.createObject("Boot").addComponent<FrameSetting>();
    // The rate must differ before the first frame, or the check after it would prove nothing.
    EXPECT_NE(app.targetFrameRate(), FrameSetting::kTargetFrameRate);
    w.frames(1);
    // The plain number pins the value itself, so a change to kTargetFrameRate fails here.
    EXPECT_EQ(app.targetFrameRate(), 600);
}

}  // namespace
}  // namespace game::test
