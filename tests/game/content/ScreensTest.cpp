// The shipped screens around play: the boot splash and its bar, the loading screen's bar, the
// intro cut-scene, the ad placements of the gameplay panels, and the keyboard focus on each
// screen (where it starts, where Escape goes, and none while driving).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "game/flow/LoadingManager.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/scene/AsyncLoad.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

// The main button is the one expected to hold the focus when the panel opens; the back button is
// the one whose backButton flag is set. They may be the same button, as Resume is on the pause
// panels.
struct PanelMarks {
    const char* panel;
    const char* main;
    const char* back;
};

class Screens : public ::testing::Test {
protected:
    // Each test makes its own session, so stored settings and ad counters from one test do not
    // reach the next.
    void SetUp() override { session = makeSession(); }
    vt::World& world() { return session->world(); }
    vt::UiSystem& ui() { return world().service<vt::UiSystem>(); }
    const std::string& scene() { return world().service<vt::SceneManager>().activeSceneName(); }
    // Gives a word instead of null when nothing has the focus, so a failed comparison prints both
    // paths.
    std::string focus() {
        const vt::Button* b = ui().focused();
        return b ? b->object().path() : std::string("none");
    }
    // The press is handed to the input first and the step lets the UI act on it. A press that
    // changes the scene is followed by one more step in the tests before the scene's name is
    // checked.
    void nav(vt::NavPress p) {
        world().service<vt::Input>().pressNavigation(p);
        world().step(kFrame);
    }
    const vt::HouseAds::State& ads() { return world().service<vt::AdsMediation>().houseAds()->state(); }
    std::unique_ptr<TestSession> session;
};

TEST_F(Screens, theBootBarFillsOverTheSplashAndTheFrameRateIsAskedFor) {
    // Created before the load, so problems logged while the scene loads are caught as well as
    // those logged while it runs.
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "Boot"));
    vt::Object* fill = world().findPath("/Canvas/LoadingBar/Fill");
    ASSERT_TRUE(fill);
    const double start = world().time().time;
    for (double at : {1.0, 2.5, 4.0}) {
        // Runs only the time still missing to the mark, measured from the clock after the load.
        // The marks 1.0, 2.5 and 4.0 thus take about 1.0, 1.5 and 1.5 seconds, and rounding to
        // whole frames does not add up.
        runSeconds(world(), start + at - world().time().time);
        // The bar's x scale goes from 0 to 1 in five seconds, so 2.5 seconds should read 0.5. The
        // tolerance of 0.05 is a quarter of a second.
        EXPECT_NEAR(fill->transform().localScale().x, at / 5.0, 0.05) << at;
    }
    EXPECT_EQ(world().service<vt::AppServices>().targetFrameRate(), 600);
    EXPECT_EQ(ui().focused(), nullptr) << "nothing to press on the splash";
    // About 4.0 + 1.2 = 5.2 seconds after the start, just beyond the five in which the bar fills.
    runSeconds(world(), 1.2);
    EXPECT_EQ(scene(), "MainMenuVortrel");
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

TEST_F(Screens, theLoadingScreensBarFollowsAHeldLoadAndThePlaySceneTakesOver) {
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "loading"));
    // A handle, not a raw pointer, because the loop below can outlive the loading scene and must
    // be able to tell that the slider has gone.
    vt::Handle<vt::Slider> bar = world().findPath("/Canvas/ProgressBar")->getComponent<vt::Slider>();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isInteractable()) << "a read-out, not a control";
    world().step(kFrame);  // its start begins the load
    game::LoadingManager* manager = world().findFirst<game::LoadingManager>();
    ASSERT_TRUE(manager && manager->asyncOper);
    vt::AsyncLoad* load = manager->asyncOper;  // the scene manager keeps it past the scene
    EXPECT_FALSE(load->allowSceneActivation) << "held until the progress passes 0.8";
    float last = 0;
    // The frame limit keeps a load that never activates from hanging the test; the scene check
    // after the loop then reports it.
    for (int i = 0; i < 300 && scene() == "loading"; ++i) {
        if (bar) {
            // The bar may stand still between frames but must not go back. It is read before the
            // step, so the last value kept is from a frame in which the loading scene still
            // existed.
            EXPECT_GE(bar->value(), last);
            last = bar->value();
        }
        world().step(kFrame);
    }
    EXPECT_EQ(scene(), "TenLevelVortrel");
    EXPECT_GT(last, 0.0f) << "the bar moved before the play scene came";
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_TRUE(load->allowSceneActivation);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

class GameplayScreens : public Screens {
protected:
    // The base set-up must come first, since world() reads the session it creates. The level is
    // stored before the scene loads, and the one step after the load lets the scene begin before a
    // test looks at it.
    void SetUp() override {
        Screens::SetUp();
        world().service<vt::Settings>().set(game::keys::SelectedTask, 0);
        ASSERT_TRUE(loadScene(world(), "GamePlayVortrel"));
        world().step(kFrame);
    }
    // Dereferences both lookups unchecked, so the path must name an object that exists and carries
    // a Button.
    vt::Button& button(const std::string& path) { return *world().findPath(path)->getComponent<vt::Button>(); }
    game::TruckGamePlay& controller() { return *world().findFirst<game::TruckGamePlay>(); }
    // What the player sees: the last full-window camera the frame just drawn rendered.
    const vt::Camera* shownCamera() {
        // A later match replaces an earlier one, so the last camera in the list wins. Cameras that
        // draw into a texture or only part of the window are passed over.
        const vt::Camera* top = nullptr;
        for (const vt::Handle<vt::Camera>& c : world().service<vt::RenderService>().frameCameras())
            if (c && c->viewport == vt::ViewportRect{} && c->targetTexture.empty()) top = c.get();
        return top;
    }
    std::string shownCameraPath() {
        const vt::Camera* c = shownCamera();
        return c ? c->object().path() : std::string("none");
    }
    // Steps the world until the countdown's number is in view and returns the seconds that took.
    // It looks before it steps, so a number already showing gives 0; running past the limit gives
    // -1, which fails a lower bound as well.
    double countdownShowsAfter(double limit) {
        const double start = world().time().time;
        for (;;) {
            const vt::Object* number = world().findPath("/Canvas/CountDown/Number");
            if (number && number->activeInHierarchy()) return world().time().time - start;
            if (world().time().time - start > limit) return -1;
            world().step(kFrame);
        }
    }
};

// The two looks bracket the nine seconds: at about 8.8 the camera is still on, at 9.2 it is off
// while its parent stays. By 11.2 the whole cut-scene is off.
TEST_F(GameplayScreens, theIntroCameraFilmsNineSecondsThenTheCutSceneGoes) {
    vt::Object* cam = world().findPath("/IntroCutScene/SceneCam");
    vt::Object* cut = world().findPath("/IntroCutScene");
    ASSERT_TRUE(cam && cut);
    EXPECT_TRUE(cam->activeSelf());
    runSeconds(world(), 8.8);
    EXPECT_TRUE(cam->activeSelf());
    runSeconds(world(), 0.4);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(cut->activeSelf());
    runSeconds(world(), 2.0);
    EXPECT_FALSE(cut->activeSelf());
}

// A restart films the intro again, and the shot ends as the countdown says "Go": the car sets
// off under the chase camera, never under the intro's.
TEST_F(GameplayScreens, aRestartFilmsTheIntroAgainAndHandsOverToTheChaseCameraAtGo) {
    EXPECT_EQ(shownCameraPath(), "/IntroCutScene/SceneCam") << "the first start plays the intro";
    // Six seconds is past the five second wait before the 3, so the first countdown is already
    // under way. A restart that carried it over would show its number too early for the bounds
    // below.
    runSeconds(world(), 6);
    controller().RestartClick();
    world().step(kFrame);  // the load lands at the end of this frame
    ASSERT_EQ(scene(), "GamePlayVortrel");
    world().step(kFrame);
    EXPECT_EQ(shownCameraPath(), "/IntroCutScene/SceneCam") << "the restart plays the intro too";
    const double three = countdownShowsAfter(7);
    EXPECT_GT(three, 4.9) << "the whole wait before the 3";
    EXPECT_LT(three, 5.1);
    // "Go" comes four seconds after the 3, about nine seconds into the scene, which is also when
    // the shot ends. This look is at 3.8 seconds and the next at 4.2, one on each side of the
    // change.
    runSeconds(world(), 4.0 - 0.2);  // just before "Go" and the end of the shot
    EXPECT_EQ(shownCameraPath(), "/IntroCutScene/SceneCam");
    EXPECT_FALSE(controller().gameStart);
    runSeconds(world(), 0.4);
    EXPECT_TRUE(controller().gameStart);
    // An ASSERT, because the lines below dereference the shown camera and are meant for the chase
    // camera's picture only.
    ASSERT_EQ(shownCameraPath(), "/RCC_Camera/RCCMainCamera");
    const vt::Object* car = controller().SelectedRickShaw.get();
    ASSERT_TRUE(car);
    // The car stands a few metres ahead, in the middle third of the picture.
    const vt::Vec3 p = shownCamera()->worldToScreenPoint(car->transform().position(), 1280, 720);
    // The z of the screen point is the distance in front of the camera, so a car behind it fails
    // the lower bound. In a picture 1280 wide the middle third runs from about 427 to 853.
    EXPECT_GT(p.z, 2.0f);
    EXPECT_LT(p.z, 25.0f);
    EXPECT_GT(p.x, 1280 / 3.0f);
    EXPECT_LT(p.x, 2 * 1280 / 3.0f);
}

TEST_F(GameplayScreens, whileDrivingNothingHasTheFocusAndTheSmallBannerShows) {
    EXPECT_EQ(focus(), "none");
    // With a button in focus, these two presses could move to a HUD button and press it. That the
    // pause panel stays closed shows that they reached nothing.
    nav(vt::NavPress::Right);
    nav(vt::NavPress::Submit);
    EXPECT_EQ(focus(), "none");
    EXPECT_FALSE(controller().PausedController->activeSelf());
    EXPECT_TRUE(ads().small.visible);
    EXPECT_EQ(ads().small.position, vt::AdPosition::Bottom);
    EXPECT_FALSE(ads().medium.visible);
}

TEST_F(GameplayScreens, thePausePanelTakesTheFocusOnResumeAndEscapeResumesWithoutPausingAgain) {
    auto& input = world().service<vt::Input>();
    // One press of Escape arrives both as a held key, which the HUD's shortcut reads, and as a
    // Cancel for the UI. Both are sent in the same frame here, so that the second press below
    // would show a panel that resumes and at once pauses again.
    input.setKey("Escape", true);
    input.pressNavigation(vt::NavPress::Cancel);
    world().step(kFrame);
    // The key is let go for a frame, so the next setKey is a new press and not the same one held
    // on.
    input.setKey("Escape", false);
    world().step(kFrame);
    ASSERT_TRUE(controller().PausedController->activeSelf()) << "the HUD's Escape shortcut pauses";
    EXPECT_EQ(focus(), "/Canvas/PausePanel/Window/Resume");
    EXPECT_TRUE(ads().medium.visible) << "the pause panel's banner";
    EXPECT_FALSE(ads().small.visible);
    nav(vt::NavPress::Left);
    EXPECT_EQ(focus(), "/Canvas/PausePanel/Window/Restart");
    nav(vt::NavPress::Up);
    // rfind with position 0 matches only at the start of the string, so this accepts whichever
    // button of the Controls group takes the focus.
    EXPECT_EQ(focus().rfind("/Canvas/PausePanel/Window/Controls/", 0), 0u) << focus();
    input.setKey("Escape", true);
    input.pressNavigation(vt::NavPress::Cancel);
    world().step(kFrame);
    input.setKey("Escape", false);
    world().step(kFrame);
    EXPECT_FALSE(controller().PausedController->activeSelf());
    // Closing the panel must also set the clock running again, or the level would stay frozen
    // behind a hidden panel.
    EXPECT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FALSE(ads().medium.visible);
    EXPECT_TRUE(ads().small.visible);
    EXPECT_EQ(focus(), "none");
}

TEST_F(GameplayScreens, eachPanelOpensWithTheFocusOnItsMainButtonAndKnowsItsBackButton) {
    const PanelMarks panels[] = {
        {"/Canvas/CompletePanel", "/Canvas/CompletePanel/Window/Next", "/Canvas/CompletePanel/Window/Home"},
        {"/Canvas/FailPanel", "/Canvas/FailPanel/Window/Restart", "/Canvas/FailPanel/Window/Home"},
        {"/Canvas/PausePanel", "/Canvas/PausePanel/Window/Resume", "/Canvas/PausePanel/Window/Resume"},
        {"/Canvas/RateUs", "/Canvas/RateUs/Window/Yes", "/Canvas/RateUs/Window/No"},
    };
    for (const PanelMarks& p : panels) {
        SCOPED_TRACE(p.panel);
        vt::Object* panel = world().findPath(p.panel);
        ASSERT_TRUE(panel);
        // The panels are switched on directly, without playing a level to its end. Each is
        // switched off and stepped once before the next, so that the focus and the back button
        // counted belong to one panel.
        panel->setActive(true);
        world().step(kFrame);
        EXPECT_EQ(focus(), p.main);
        EXPECT_TRUE(button(p.back).backButton);
        int backs = 0;
        // The flag adds 0 or 1, so the sum is the number of back buttons the focus can reach.
        for (vt::Button* b : ui().focusCandidates()) backs += b->backButton;
        EXPECT_EQ(backs, 1) << "one back button in view";
        panel->setActive(false);
        world().step(kFrame);
    }
}

TEST_F(GameplayScreens, theCompletionPanelAsksForAnInterstitialEachTimeItOpens) {
    vt::Object* panel = world().findPath("/Canvas/CompletePanel");
    // A copy of the count, since ads() returns a reference to the live state. The checks are
    // relative to it, so interstitials shown before the panel opened do not matter.
    const int before = ads().interstitialsShown;
    for (int i = 1; i <= 2; ++i) {
        panel->setActive(true);
        world().step(kFrame);
        EXPECT_EQ(ads().interstitialsShown, before + i);
        // The interstitial is dismissed before the panel opens again, so the second round starts
        // with none on the screen and must ask for its own.
        world().service<vt::AdsMediation>().houseAds()->dismissInterstitial();
        panel->setActive(false);
        world().step(kFrame);
    }
}

TEST_F(Screens, theTenLevelPanelsOpenOnTheirMainButtonAndEscapeTakesTheirBackButton) {
    ASSERT_TRUE(loadScene(world(), "TenLevelVortrel"));
    world().step(kFrame);
    EXPECT_EQ(focus(), "none") << "the play screen's pause button stays out of the focus";
    const PanelMarks panels[] = {
        {"/Canvas/PausePanel", "/Canvas/PausePanel/Resume", "/Canvas/PausePanel/Resume"},
        {"/Canvas/FailPanel", "/Canvas/FailPanel/Again", "/Canvas/FailPanel/Home"},
        {"/Canvas/CompletePanel", "/Canvas/CompletePanel/Next", "/Canvas/CompletePanel/Home"},
    };
    for (const PanelMarks& p : panels) {
        SCOPED_TRACE(p.panel);
        vt::Object* panel = world().findPath(p.panel);
        ASSERT_TRUE(panel);
        panel->setActive(true);
        world().step(kFrame);
        EXPECT_EQ(focus(), p.main);
        // Searched among the focus candidates, not fetched by path, so a back button that is out
        // of reach leaves "none" and fails the comparison.
        std::string back = "none";
        for (vt::Button* b : ui().focusCandidates())
            if (b->backButton) back = b->object().path();
        EXPECT_EQ(back, p.back);
        panel->setActive(false);
        world().step(kFrame);
    }
}

TEST_F(Screens, theTenLevelLockScreenStartsOnLevelOneAndSkipsTheLockedLevels) {
    ASSERT_TRUE(loadScene(world(), "startMenu"));
    world().step(kFrame);
    EXPECT_EQ(focus(), "/Canvas/View/Strip/Level1");
    // On a fresh install no locked level can take the focus, and Escape means the Back button.
    std::string back = "none";
    bool levelOne = false;
    for (vt::Button* b : ui().focusCandidates()) {
        const std::string path = b->object().path();
        if (b->backButton) back = path;
        levelOne = levelOne || path == "/Canvas/View/Strip/Level1";
        // Passes for a path outside the strip or for Level1 itself; another level of the strip
        // fails, and its path is printed.
        EXPECT_TRUE(path.rfind("/Canvas/View/Strip/", 0) != 0 || path == "/Canvas/View/Strip/Level1")
            << path << " is locked on a fresh install";
    }
    EXPECT_TRUE(levelOne);
    EXPECT_EQ(back, "/Canvas/Back");
    nav(vt::NavPress::Submit);
    world().step(kFrame);
    EXPECT_EQ(scene(), "loading");
}

TEST_F(Screens, theTenLevelLockScreensBackGoesToTheMainMenu) {
    ASSERT_TRUE(loadScene(world(), "startMenu"));
    world().step(kFrame);
    // Only the navigation press is sent, without the Escape key, so it is the button marked as
    // back that leads to the menu.
    nav(vt::NavPress::Cancel);
    world().step(kFrame);
    EXPECT_EQ(scene(), "MainMenuVortrel");
}

// The strip's scrollbar reaches both ends: at 0 the first level shows whole, at 1 the last.
TEST_F(Screens, theLockScreensStripShowsItsFirstAndLastLevelWholeAtTheScrollbarsEnds) {
    ASSERT_TRUE(loadScene(world(), "startMenu"));
    world().step(kFrame);
    auto* bar = world().findPath("/Canvas/ScrollBar")->getComponent<vt::Scrollbar>();
    ASSERT_TRUE(bar);
    struct Case {
        float value;
        const char* whole;
        const char* gone;
    };
    // Each row names a level that must be wholly in view and one that must not be drawn at all. In
    // the middle position, Level5 is whole and Level1 has left the strip.
    const Case cases[] = {{0.0f, "Level1", "Level10"}, {1.0f, "Level10", "Level1"}, {0.5f, "Level5", "Level1"}};
    for (const Case& c : cases) {
        // No step follows: the element list is asked for directly and must already reflect the new
        // value.
        bar->setValue(c.value);
        // Kept for the checks below: the list is built anew on each call.
        const std::vector<vt::UiElement> elements = ui().elements();
        const vt::UiElement* whole = nullptr;
        bool goneDrawn = false;
        for (const vt::UiElement& e : elements) {
            if (e.object->name() == c.whole) whole = &e;
            if (e.object->name() == c.gone) goneDrawn = true;
        }
        EXPECT_FALSE(goneDrawn) << c.gone << " at " << c.value;
        ASSERT_TRUE(whole) << c.whole << " at " << c.value;
        // Without a clip rectangle the comparison below would have nothing to measure against.
        ASSERT_TRUE(whole->clipped);
        const vt::Rect r = whole->canvasRect, v = whole->clip;
        // Whole means that both the left and right edges lie inside the clip. With a clip from 100
        // to 900, a button from 120 to 320 passes and one from 80 to 280 does not. Height is not
        // checked.
        EXPECT_TRUE(r.x >= v.x && r.x + r.width <= v.x + v.width) << c.whole << " at " << c.value;
    }
}

// The mission screen, opened from the lock screen: what each entry shows on a fresh install, and
// where its two buttons lead.
TEST_F(Screens, theMissionScreenOpensFromTheLockScreenAndShowsEachEntrysMission) {
    ASSERT_TRUE(loadScene(world(), "startMenu"));
    world().step(kFrame);
    // Presses a button through the UI and steps one frame. An ASSERT that fails in here leaves
    // only the lambda, not the test. A press that opens another scene needs a further step from
    // the caller.
    auto press = [&](const char* path) {
        vt::Object* o = world().findPath(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(ui().press(*o->getComponent<vt::Button>())) << path;
        world().step(kFrame);
    };
    press("/Canvas/Missions");
    world().step(kFrame);
    ASSERT_EQ(scene(), "TenLevelMissions");
    world().step(kFrame);
    // Looked up once, after the mission scene has come, and used for each entry, since choosing
    // entries stays within that scene.
    const vt::Object* locked = world().findPath("/Canvas/Card/Locked");
    const vt::Text* label = world().findPath("/Canvas/Card/Description")->getComponent<vt::Text>();
    ASSERT_TRUE(locked && label);
    struct Entry {
        const char* button;
        const char* mission;
        bool locked;
        const char* says;
    };
    // Nothing stores an unlock for this screen, so every entry past the first stays locked.
    const Entry entries[] = {
        {"/Canvas/Entries/Entry2", "/Canvas/Card/Missions/Mission2", true, "push the ball 150 m"},
        {"/Canvas/Entries/Entry4", "/Canvas/Card/Missions/Mission4", true, "push the crate 160 m"},
        {"/Canvas/Entries/Entry1", "/Canvas/Card/Missions/Mission1", false, "drive 120 m"},
    };
    for (const Entry& e : entries) {
        // The unlocked Entry1 comes last, after two locked ones, so the lock mark and the dimmed
        // text must also be taken back and not only put on.
        press(e.button);
        EXPECT_TRUE(world().findPath(e.mission)->activeSelf()) << e.button;
        EXPECT_EQ(locked->activeSelf(), e.locked) << e.button;
        EXPECT_NE(label->text().find(e.says), std::string::npos) << label->text();
        // The description is drawn at less than half opacity exactly when the entry is locked.
        EXPECT_EQ(label->color.a < 0.5f, e.locked) << e.button;
        EXPECT_FALSE(world().findPath("/Canvas/Entries/Entry1/Lock")->activeSelf());
        EXPECT_TRUE(world().findPath("/Canvas/Entries/Entry2/Lock")->activeSelf());
    }
    press("/Canvas/Entries/Entry4");
    press("/Canvas/Select");
    world().step(kFrame);
    // The stored level counts from zero, so Entry4 is stored as 3. The entry is still locked here,
    // and Select takes it all the same.
    EXPECT_EQ(world().service<vt::Settings>().get(game::keys::SelectedLevel), 3);
    EXPECT_EQ(scene(), "startMenu");
}

TEST_F(Screens, theMissionScreensBackReturnsToTheLockScreen) {
    ASSERT_TRUE(loadScene(world(), "TenLevelMissions"));
    world().step(kFrame);
    // The screen opens with the focus on its first entry; Cancel then goes to the lock screen
    // without the focus being moved to a back button first.
    EXPECT_EQ(focus(), "/Canvas/Entries/Entry1");
    nav(vt::NavPress::Cancel);
    world().step(kFrame);
    EXPECT_EQ(scene(), "startMenu");
}

}  // namespace
}  // namespace content::test
