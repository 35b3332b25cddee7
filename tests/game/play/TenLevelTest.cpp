// The ten-level game: level set-up, the unlock table, the panels, the destination and the lock
// screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/play/DestinationManager.hpp"
#include "game/play/GameManager.hpp"
#include "game/play/LevelLockManager.hpp"
#include "game/play/PlayerPositionManager.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace game::test {
namespace {

// One simulated frame in seconds; frames(30) below is therefore half a second of game time.
constexpr double kFrame = 1.0 / 60;

// A world with stored settings and a build list of the ten-level scenes. The files are not
// there, so a requested load shows up as its "not loaded" line one frame later.
struct TenLevelWorld {
    // The order of these members matters. They are initialised as declared, and the two references
    // point at services that the world owns, so the world must come first. The references last as
    // long as it does.
    vt::World world;
    vt::Settings& settings;
    vt::SceneManager& scenes;

    TenLevelWorld()
        : settings(world.addService(std::make_unique<vt::Settings>(world))),
          scenes(world.addService(std::make_unique<vt::SceneManager>(
              world, vt::BuildList({{"Boot", "none/boot.json"},
                                    {"MainMenuVortrel", "none/main.json"},
                                    {"startMenu", "none/start.json"},
                                    {"loading", "none/loading.json"},
                                    {"TenLevelVortrel", playScene()}})))) {}

    // An empty play scene on disk, so a restart has a loaded scene to load again. One file per
    // process: the cases run in parallel, and one truncating the file as another reads it fails
    // the reader's load.
    static std::string playScene() {
        const auto path = std::filesystem::temp_directory_path() /
                          ("vortrel-ten-level-test-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path reaches the build list.
        std::ofstream(path) << R"({"objects":[]})";
        return path.string();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // The scene whose load was requested, as the failed load names it.
    bool loadRequested(const std::string& scene) {
        // The capture has to exist before the frame is stepped, because the failed load logs its
        // line during that frame. Call this straight after the action under test: an earlier frame
        // would already have used up the request.
        vt::LogCapture log;
        frames(1);
        return log.contains("scene \"" + scene + "\" not loaded");
    }
    // Flag i is the one stored when level index i is finished, so it opens index i + 1. Ten levels
    // need nine flags, and i must stay within 0 to 8.
    int flag(int i) const { return settings.get(keys::tenLevelUnlocks[std::size_t(i)]); }
};

// The play scene: ten levels, each with an item group, a map and a start marker.
struct PlayScene : TenLevelWorld {
    static constexpr int kLevels = 10;
    // These are handles and not pointers because the manager destroys the groups and maps of other
    // levels. A handle then tests false, where a raw pointer would dangle.
    std::array<vt::Handle<vt::Object>, kLevels> items, maps, markers;
    vt::Object* player = nullptr;
    vt::Object* pause = nullptr;
    vt::Object* failed = nullptr;
    vt::Object* complete = nullptr;
    vt::AudioSource* source = nullptr;
    PlayerPositionManager* positions = nullptr;
    GameManager* manager = nullptr;

    // `level` is the shared current level when the scene starts; no holder leaves the player out.
    explicit PlayScene(int level, bool withHolder = true) {
        // The play scene is loaded first (an empty file); what follows is built into it.
        scenes.loadScene("TenLevelVortrel");
        // The load is carried out during this frame. It has to finish before anything is created,
        // since loading a scene replaces the objects of the old one.
        frames(1);
        // The level is static and survives from one test to the next, so it is set for each scene,
        // before the frame in which the manager reads it.
        PlayerPositionManager::currentLevel = level;
        vt::Object& audio = world.createObject("Audio");
        source = &audio.addComponent<vt::AudioSource>();
        // Keeps the source quiet at the start, so a voice counted by the mixer later comes from a
        // panel's sound.
        source->setPlayOnAwake(false);
        player = &world.createObject("Player");
        // No marker stands at this height, so a player that was not moved can be told from one put
        // on a start.
        player->transform().setPosition({0, 50, 0});
        for (int i = 0; i < kLevels; ++i) {
            const std::string n = std::to_string(i);
            items[std::size_t(i)] = &world.createObject("Items" + n);
            maps[std::size_t(i)] = &world.createObject("Map" + n);
            markers[std::size_t(i)] = &world.createObject("Start" + n);
            // Each marker gets its own place and heading: index 4 stands at x = 400, turned by 40
            // degrees. A player sent to the wrong marker fails on both.
            markers[std::size_t(i)]->transform().setPositionAndRotation(
                {float(i) * 100, 0, 7}, vt::Quat::euler({0, float(i) * 10, 0}));
        }
        vt::Object& panels = world.createObject("Panels");
        pause = &world.createObject("Pause", &panels);
        failed = &world.createObject("Failed", &panels);
        complete = &world.createObject("Complete", &panels);
        vt::Object& root = world.createObject("TenLevel");
        world.setTimeScale(0);  // the panels of the last level froze time
        manager = &root.addComponent<GameManager>();
        manager->pauseMenu = pause;
        manager->levelFailedMenu = failed;
        manager->levelCompleteMenu = complete;
        manager->levelCompleteSound = vt::AudioClip::fromSamples("complete", std::vector<float>(4800, 0.1f));
        manager->levelFailSound = vt::AudioClip::fromSamples("fail", std::vector<float>(4800, 0.1f));
        // This component sets the level up in the frame stepped at the end, not when it is added,
        // so its lists can still be filled here.
        positions = &root.addComponent<PlayerPositionManager>();
        positions->levelItems.assign(items.begin(), items.end());
        positions->maps.assign(maps.begin(), maps.end());
        positions->playerPositions.assign(markers.begin(), markers.end());
        if (withHolder) positions->playerHolder = player;
        // GameManager woke when added, before its panels were set; wake it again as a scene would.
        manager->awake();
        frames(1);
    }
    // Counts the handles whose object still exists; destroyed groups drop out.
    int itemsLeft() const {
        int n = 0;
        for (auto& h : items) n += h ? 1 : 0;
        return n;
    }
    int mapsLeft() const {
        int n = 0;
        for (auto& h : maps) n += h ? 1 : 0;
        return n;
    }
    // Markers are switched off and not destroyed, so their handles stay valid and the active flag
    // is what gets counted.
    int markersShown() const {
        int n = 0;
        for (auto& h : markers) n += h->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(PlayerPositionManager, keepsOnlyTheChosenLevelAndPutsThePlayerOnItsStart) {
    // The first, a middle and the last index.
    for (int level : {0, 4, 9}) {
        PlayScene s(level);
        const auto l = std::size_t(level);
        EXPECT_EQ(s.itemsLeft(), 1) << level;
        EXPECT_EQ(s.mapsLeft(), 1) << level;
        ASSERT_TRUE(s.items[l]) << level;
        ASSERT_TRUE(s.maps[l]) << level;
        EXPECT_TRUE(s.items[l]->activeSelf());
        EXPECT_EQ(s.markersShown(), 1) << level;
        EXPECT_TRUE(s.markers[l]->activeSelf()) << level;
        EXPECT_NEAR((s.player->transform().position() - s.markers[l]->transform().position()).length(), 0, 1e-4)
            << level;
        EXPECT_NEAR(vt::Quat::angle(s.player->transform().rotation(), s.markers[l]->transform().rotation()), 0, 0.1)
            << level;
    }
}

// The two values lie just outside the valid range of 0 to 9. Everything belonging to a level is
// removed, the markers are hidden, and the player keeps its position.
TEST(PlayerPositionManager, aLevelOutsideTheArraysLeavesNoLevelAndThePlayerWhereItWas) {
    for (int level : {10, -1}) {
        // The capture is made before the scene because the line is logged while the constructor
        // runs its last frame.
        vt::LogCapture log;
        PlayScene s(level);
        EXPECT_EQ(s.itemsLeft(), 0) << level;
        EXPECT_EQ(s.mapsLeft(), 0) << level;
        EXPECT_EQ(s.markersShown(), 0) << level;
        EXPECT_NEAR((s.player->transform().position() - vt::Vec3{0, 50, 0}).length(), 0, 1e-4) << level;
        EXPECT_EQ(log.count("is not one of this scene's levels"), 1u) << level;
    }
}

// Without a holder there is nobody to place, so the markers are left as they were, all ten still
// active. The choice of items and map does not depend on the player.
TEST(PlayerPositionManager, withoutAPlayerTheLevelIsStillSetUpAndTheMarkersStay) {
    PlayScene s(3, false);
    EXPECT_EQ(s.itemsLeft(), 1);
    EXPECT_TRUE(s.items[3]);
    EXPECT_EQ(s.mapsLeft(), 1);
    EXPECT_EQ(s.markersShown(), PlayScene::kLevels);
}

TEST(GameManager, startsTimeAndHidesItsPanels) {
    PlayScene s(0);
    // The fixture had set the scale to 0 before the manager was added, so a 1 here is the
    // manager's doing.
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    EXPECT_FALSE(s.pause->activeSelf());
    EXPECT_FALSE(s.failed->activeSelf());
    EXPECT_FALSE(s.complete->activeSelf());
    // The fixture does not hand the source over; the manager has to find it in the scene.
    EXPECT_EQ(s.manager->mAudioSource.get(), s.source);
}

TEST(GameManager, panelsShowAndFreezeTime) {
    // Pointers to members let one loop press each button and look at its panel on a fresh scene.
    // The last field says whether a sound goes with it.
    struct Case {
        const char* name;
        void (GameManager::*press)();
        vt::Object* PlayScene::*panel;
        bool plays;
    };
    const Case cases[] = {{"pause", &GameManager::pauseGame, &PlayScene::pause, false},
                          {"failed", &GameManager::levelFailed, &PlayScene::failed, true},
                          {"complete", &GameManager::levelComplete, &PlayScene::complete, true}};
    for (const Case& c : cases) {
        PlayScene s(0);
        (s.manager->*c.press)();
        EXPECT_TRUE((s.*c.panel)->activeSelf()) << c.name;
        EXPECT_EQ(s.world.time().timeScale, 0.0f) << c.name;
        // The mixer is given one frame to take up the sound. Time is frozen by then, so this also
        // shows that the sound plays at a scale of 0.
        s.frames(1);
        EXPECT_EQ(s.world.service<vt::AudioMixer>().playingVoices(), c.plays ? 1 : 0) << c.name;
    }
    PlayScene s(0);
    s.manager->pauseGame();
    s.manager->resumeGame();
    EXPECT_FALSE(s.pause->activeSelf());
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}

TEST(GameManager, unlockOpensTheLevelAfterTheOneFinished) {
    // The range runs one past the nine flags at each end: -1 and 9 must store nothing. Inside it
    // exactly one flag is set, the one with the number given.
    for (int number = -1; number <= 9; ++number) {
        PlayScene s(0);
        s.manager->unlockLevels(number);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(s.flag(i), i == number ? 1 : 0)
                << "unlockLevels(" << number << ") and " << keys::tenLevelUnlocks[std::size_t(i)].name;
    }
    PlayScene s(0);
    s.manager->unlockLevels(1);
    // The same call must store the key by which the lock screen test further down carries progress
    // across.
    EXPECT_EQ(s.settings.get(keys::levelThere), 1);
}

TEST(GameManager, nextOpensTheNextLevelMovesOnAndGoesThroughLoading) {
    // Index 8 sets the last flag. Index 9 has no level after it, so no flag is stored, yet the
    // shared level still moves on to 10 and the loading scene is requested.
    for (int level : {0, 8, 9}) {
        PlayScene s(level);
        s.manager->nextLevel();
        EXPECT_EQ(PlayerPositionManager::currentLevel, level + 1);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(s.flag(i), i == level ? 1 : 0) << level << " flag " << i;
        EXPECT_TRUE(s.loadRequested("loading")) << level;
    }
}

TEST(GameManager, backToMainAndRestartLoadTheirScenes) {
    {
        PlayScene s(0);
        s.manager->backToMain();
        EXPECT_TRUE(s.loadRequested("startMenu"));
    }
    {
        PlayScene s(0);
        ASSERT_EQ(s.scenes.activeSceneName(), "TenLevelVortrel");
        // The fixture's own pointer would dangle after the reload. A handle taken beforehand can
        // be asked whether its object is gone.
        vt::Handle<vt::Object> panel = s.pause;
        s.manager->restartGame();
        s.frames(1);
        EXPECT_EQ(s.scenes.activeSceneName(), "TenLevelVortrel");
        EXPECT_FALSE(panel) << "the scene was loaded again, so its objects are new";
    }
}

// A destination with a trigger volume and a solid wall, and bodies that arrive at it.
struct Arrival : PlayScene {
    // Members are initialised after the base class, so the play scene is complete and loaded
    // before these objects are added to it.
    vt::Object& destination = world.createObject("Destination");
    vt::Object& wall = world.createObject("Wall");
    DestinationManager* dest = nullptr;

    Arrival() : PlayScene(0) {
        destination.transform().setPosition({0, 0, 40});
        auto& box = destination.addComponent<vt::BoxCollider>();
        // Centred on z = 40, the volume reaches from 38 to 42.
        box.setSize({4, 4, 4});
        box.setTrigger(true);
        dest = &destination.addComponent<DestinationManager>();
        dest->Tag = "Bus";
        // Lets the destination look up the GameManager before a body arrives.
        frames(1);
    }
    // Builds a body far from the destination, so it touches nothing until the test moves it.
    // Gravity is off because there is no ground to hold it up.
    vt::Object& body(const std::string& name, const std::string& tag, bool kinematic) {
        vt::Object& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0, 0, -400});
        auto& rb = o.addComponent<vt::Rigidbody>();
        rb.setUseGravity(false);
        rb.setKinematic(kinematic);
        o.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
        return o;
    }
    // Places the body directly and steps three frames, so the physics can notice the overlap and
    // report it.
    void moveInto(vt::Object& o, vt::Vec3 at) {
        o.transform().setPosition(at);
        frames(3);
    }
};

// The tag must match exactly: another letter case or a trailing space is enough to be ignored. A
// match freezes time along with opening the panel, so the scale is checked both ways.
TEST(DestinationManager, onlyTheTaggedObjectCompletesTheLevelThroughTheTrigger) {
    struct Case {
        const char* tag;
        bool completes;
    };
    for (const Case c : {Case{"Bus", true}, Case{"bus", false}, Case{"Bus ", false}, Case{"Player", false}}) {
        Arrival s;
        vt::LogCapture log;
        vt::Object& car = s.body("Car", c.tag, true);
        s.moveInto(car, s.destination.transform().position());
        EXPECT_EQ(s.complete->activeSelf(), c.completes) << '"' << c.tag << '"';
        EXPECT_EQ(log.count("inside the triggerEnterCar"), c.completes ? 1u : 0u) << '"' << c.tag << '"';
        EXPECT_EQ(s.world.time().timeScale, c.completes ? 0.0f : 1.0f) << '"' << c.tag << '"';
    }
}

TEST(DestinationManager, aTaggedBodyHittingItCompletesTheLevel) {
    Arrival s;
    // A solid box reports a collision instead of a trigger entry. That is a separate path in the
    // destination, with its own log line.
    s.destination.getComponent<vt::BoxCollider>()->setTrigger(false);
    vt::LogCapture log;
    vt::Object& car = s.body("Truck", "Bus", false);
    // The body is 2 long, so its front is at z = 35 and the box begins at 38. At 20 units a second
    // it covers those 3 units in 0.15 s, about 9 frames, well within the 30 stepped below.
    car.transform().setPosition({0, 0, 34});
    car.getComponent<vt::Rigidbody>()->setVelocity({0, 0, 20});
    s.frames(30);
    EXPECT_TRUE(s.complete->activeSelf());
    EXPECT_EQ(log.count("inside the CollsionEnterTruck"), 1u);
}

TEST(DestinationManager, withoutAGameManagerItSaysSoAndDoesNothing) {
    // The plain world is used because PlayScene would bring a GameManager with it.
    TenLevelWorld w;
    vt::LogCapture log;
    vt::Object& d = w.world.createObject("Destination");
    d.addComponent<DestinationManager>().Tag = "Bus";
    w.frames(1);
    EXPECT_EQ(log.count("the scene has no GameManager"), 1u);
}

// The lock screen: nine buttons for levels two to ten, each with its lock icon as first child.
struct LockScreen : TenLevelWorld {
    std::array<vt::Object*, 9> buttons{};
    // An opened level loses its icon for good, so the icons are held by handles that can tell.
    std::array<vt::Handle<vt::Object>, 9> locks;
    LevelLockManager* manager = nullptr;

    // Builds the screen and lets the manager read the stored flags in its first frames. Settings
    // have to be written before this call to have an effect.
    void open() {
        vt::Object& strip = world.createObject("Strip");
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Button 0 stands for level two, hence the offset of 2 in the name. Level one has no
            // button here because it needs no unlocking.
            buttons[i] = &world.createObject("Level" + std::to_string(i + 2), &strip);
            locks[i] = &world.createObject("Lock", buttons[i]);
            buttons[i]->addComponent<vt::Button>();
        }
        manager = &world.createObject("LockScreen").addComponent<LevelLockManager>();
        manager->buttons.assign(buttons.begin(), buttons.end());
        frames(2);
    }
    bool works(std::size_t i) const { return buttons[i]->getComponent<vt::Button>()->interactable; }
};

TEST(LevelLockManager, aFreshInstallOpensOnlyLevelOne) {
    LockScreen s;
    s.open();
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(s.locks[i]) << i;
        EXPECT_FALSE(s.works(i)) << i;
    }
}

TEST(LevelLockManager, levelThreeOpensOnTheNextVisitAfterLevelTwoIsFinished) {
    {
        PlayScene play(1);
        play.manager->nextLevel();  // finishing level two (index 1) stores the flag of level three
        LockScreen s;
        // The two fixtures are separate worlds with separate settings. The flag is carried over by
        // hand, as the store would keep it between two visits.
        s.settings.set(keys::levelThere, play.settings.get(keys::levelThere));
        s.open();
        for (std::size_t i = 0; i < 9; ++i) {
            // Button 1 belongs to level three. Its icon must be gone and its button usable, while
            // the other eight stay locked.
            EXPECT_EQ(bool(s.locks[i]), i != 1) << i;
            EXPECT_EQ(s.works(i), i == 1) << i;
        }
        EXPECT_EQ(s.manager->levelThere, 1);
        EXPECT_EQ(s.manager->levelLocks[1], 1);
    }
}

// The number is a zero-based index, and it goes unchanged into the shared level that
// PlayerPositionManager reads when the play scene starts.
TEST(LevelLockManager, startingALevelSetsItAndLoadsTheLoadingScene) {
    LockScreen s;
    s.open();
    s.manager->startLevel(5);
    EXPECT_EQ(PlayerPositionManager::currentLevel, 5);
    EXPECT_TRUE(s.loadRequested("loading"));
}

TEST(LevelLockManager, backLeavesTheLockScreenForTheMainMenuRatherThanReloadingIt) {
    LockScreen s;
    s.open();
    s.manager->backToMain();
    // Both scene names must be checked against the same frame. Two calls of loadRequested would
    // step a frame each, and the second would look at one in which no load was due.
    vt::LogCapture log;
    s.frames(1);
    EXPECT_TRUE(log.contains("scene \"MainMenuVortrel\" not loaded"));
    EXPECT_FALSE(log.contains("scene \"startMenu\" not loaded")) << "the lock screen is \"startMenu\" itself";
}

// The arrows step the strip's scrollbar by slideValue, the scrollbar keeping it within 0..1.
TEST(LevelLockManager, theArrowsStepTheScrollbarWithinItsEnds) {
    struct Case {
        float from, step;
        bool left;
        float to;
    };
    // Left raises the value and right lowers it. The sums 0.9 + 0.25 and 0.1 - 0.25 pass the ends
    // and must come back as 1 and 0.
    const Case cases[] = {
        {0.0f, 0.25f, true, 0.25f},  {0.5f, 0.25f, true, 0.75f}, {0.9f, 0.25f, true, 1.0f},
        {0.5f, 0.25f, false, 0.25f}, {0.1f, 0.25f, false, 0.0f}, {0.0f, 0.25f, false, 0.0f},
    };
    for (const Case& c : cases) {
        LockScreen s;
        s.open();
        auto& bar = s.world.createObject("ScrollBar").addComponent<vt::Scrollbar>();
        s.manager->viewSlider = &bar;
        s.manager->slideValue = c.step;
        bar.setValue(c.from);
        if (c.left) s.manager->moveLeft();
        else s.manager->moveRight();
        EXPECT_FLOAT_EQ(bar.value(), c.to) << c.from << (c.left ? " left" : " right");
    }
}

}  // namespace
}  // namespace game::test
