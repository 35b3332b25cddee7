/*
 * Drives SceneManager through its build list and checks when scene changes happen and what they
 * leave. A request only records what to load; world.step carries it out, so nearly every test
 * pairs a load call with a step. The journal takes both behaviour hooks and the scene-loaded
 * callback, which lets one comparison check the order of the whole change. Asynchronous loads
 * spread parsing over several steps and can be held back before the switch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestTypes.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneManager.hpp"

namespace vt::test {
namespace {

using Lines = std::vector<std::string>;

// Adds a SceneManager to the world as a service and journals each finished load as "loaded name
// index".
class SceneLoaderManager : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LogCapture quiet;  // the list's broken entry is a case of its own below
        scenes = &world.addService(std::make_unique<SceneManager>(world, BuildList::load("build.json")));
        scenes->addSceneLoaded([](const std::string& name, int index) {
            sceneJournal().push_back("loaded " + name + " " + std::to_string(index));
        });
    }
    // Not owned: the world holds the service, and this pointer is only valid while the world
    // lives.
    SceneManager* scenes = nullptr;
};

TEST_F(SceneLoaderManager, theBuildListKeepsPositionsAndIgnoresOtherKeys) {
    LogCapture log;
    BuildList list = BuildList::load("build.json");
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list.indexOf("First"), 0);
    EXPECT_EQ(list.indexOf("Prefabs"), 3);
    EXPECT_EQ(list.indexOf("Hooks"), 5);  // after the broken entry, still at its written place
    EXPECT_EQ(list.indexOf("Nope"), -1);
    EXPECT_EQ(list.at(1)->file, "second.json");
    // The broken entry is reported by its position, 4, and keeps that position, so Hooks after it
    // stays at 5.
    EXPECT_EQ(log.lines(), Lines{"build.json: scenes[4]: expected {\"name\": ..., \"file\": ...}"});
    // A request for the broken position is refused at once instead of falling through to the next
    // scene.
    EXPECT_FALSE(scenes->loadScene(4));
}

TEST_F(SceneLoaderManager, aMissingBuildListIsOneLineAndEmpty) {
    LogCapture log;
    BuildList list = BuildList::load("nowhere.json");
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(log.lines(), Lines{"nowhere.json: no build list: file not found"});
}

TEST_F(SceneLoaderManager, everySceneOfTheGamesBuildListExists) {
    // Goes back to the default root, as this test checks the real content and not the test data
    // that the fixture uses.
    ContentFiles::resetRoot();
    LogCapture log;
    BuildList list = BuildList::load();
    EXPECT_TRUE(log.lines().empty());
    for (const auto& e : list.entries()) {
        EXPECT_FALSE(e.name.empty());
        // Only the presence of each file is checked here; none is loaded.
        EXPECT_TRUE(std::filesystem::is_regular_file(ContentFiles::resolve(e.file))) << e.file;
    }
}

TEST_F(SceneLoaderManager, aLoadReplacesTheSceneAtTheEndOfTheFrameInHookOrder) {
    ASSERT_TRUE(scenes->loadScene("First"));
    EXPECT_TRUE(world.roots().empty());  // nothing until the frame ends
    world.step(0.02);
    EXPECT_EQ(sceneJournal(), (Lines{"old.awake", "old.onEnable", "oldChild.awake", "oldChild.onEnable",
                                     "keeper.awake", "keeper.onEnable", "loaded First 0"}));
    EXPECT_EQ(scenes->activeSceneName(), "First");
    EXPECT_EQ(scenes->activeSceneIndex(), 0);
    world.step(0.02);
    // Handles and not references, because /Old is about to be destroyed and a handle can be asked
    // afterwards whether its object still lives.
    Handle<Object> old = path("/Old").handle();
    Handle<Object> keeper = path("/Keeper").handle();

    // Requested from a behaviour's update: the rest of the frame runs on the old scene.
    sceneJournal().clear();
    // Makes the Probe request the load from inside its own update, while the world is in the
    // middle of a step.
    at<Probe>("/Old").loadOnUpdate = "Second";
    world.step(0.02);
    // All three updates finish before anything is torn down. Children then go before their
    // parents, the new scene wakes, and the callback comes last. The keeper has no teardown lines
    // because it survives.
    EXPECT_EQ(sceneJournal(), (Lines{"old.update", "oldChild.update", "keeper.update", "oldChild.onDisable",
                                     "oldChild.onDestroy", "old.onDisable", "old.onDestroy", "new.awake",
                                     "new.onEnable", "loaded Second 1"}));
    EXPECT_FALSE(old);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    EXPECT_EQ(scenes->activeSceneIndex(), 1);

    // The survivor keeps its place before the new scene's objects.
    sceneJournal().clear();
    world.step(0.02);
    // Only the new object gets a start: the survivor had its own in an earlier frame and does not
    // start twice.
    EXPECT_EQ(sceneJournal(), (Lines{"new.start", "keeper.update", "new.update"}));
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[0], keeper.get());
}

TEST_F(SceneLoaderManager, aBrokenSceneLeavesTheCurrentOneRunning) {
    scenes->loadScene("Second");
    world.step(0.02);
    Handle<Object> current = path("/New").handle();
    sceneJournal().clear();
    LogCapture log;
    // The request is accepted because the name is in the build list; the fault in the file shows
    // only when the step loads it.
    ASSERT_TRUE(scenes->loadScene("Broken"));
    world.step(0.02);
    EXPECT_TRUE(current);
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    // The running scene is not disturbed: its first frame goes on with start and update, with no
    // disable or destroy.
    EXPECT_EQ(sceneJournal(), (Lines{"new.start", "new.update"}));
    EXPECT_EQ(log.lines(),
              (Lines{"broken/unknown_type.json: /Thing: components[1]: unknown type \"NoSuchType\"",
                     "scene \"Broken\" not loaded (1 errors); the current scene stays"}));
}

TEST_F(SceneLoaderManager, unknownScenesAreRefusedWithOneLine) {
    LogCapture log;
    EXPECT_FALSE(scenes->loadScene("Nope"));
    EXPECT_FALSE(scenes->loadScene(17));
    // A failed request still returns an AsyncLoad, already done and failed, so callers can poll it
    // without a null case.
    AsyncLoad& a = scenes->loadSceneAsync("Nope");
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(a.failed());
    // One line for each of the three refused calls.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_FALSE(scenes->loading());
}

TEST_F(SceneLoaderManager, loadByBuildIndex) {
    scenes->loadScene(1);
    world.step(0.02);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    EXPECT_NE(world.findPath("/New"), nullptr);
}

TEST_F(SceneLoaderManager, anAsyncLoadParsesAcrossFramesAndWaitsForActivation) {
    scenes->loadScene("Second");
    world.step(0.02);
    Handle<Object> current = path("/New").handle();

    AsyncLoad& load = scenes->loadSceneAsync("Prefabs");  // three files: one a frame
    // Holds the switch back while parsing goes on, which keeps the old scene alive however many
    // frames pass.
    load.allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load.progress(), 0.0f);
    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) {
        world.step(0.02);
        seen.push_back(load.progress());
        EXPECT_FALSE(load.isDone());
        EXPECT_TRUE(current);
        EXPECT_EQ(scenes->activeSceneName(), "Second");
    }
    // Parsing fills the first 0.9 of the progress in equal parts: with three files, 0.9 / 3 = 0.3
    // a frame, giving 0.3, 0.6 and 0.9. It then waits there until activation is allowed.
    EXPECT_NEAR(seen[0], 0.3f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.6f, 1e-6f);
    for (int frame = 2; frame < 6; ++frame) EXPECT_FLOAT_EQ(seen[std::size_t(frame)], 0.9f);

    sceneJournal().clear();
    load.allowSceneActivation = true;
    // One step is enough now, as all files are parsed already; progress jumps from 0.9 to 1 with
    // the switch.
    world.step(0.02);
    EXPECT_TRUE(load.isDone());
    EXPECT_FALSE(load.failed());
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    EXPECT_FALSE(current);
    EXPECT_EQ(scenes->activeSceneName(), "Prefabs");
    EXPECT_EQ(at<Probe>("/C1").target.get(), &path("/C1/Mesh"));
    EXPECT_EQ(sceneJournal().back(), "loaded Prefabs 3");
}

TEST_F(SceneLoaderManager, aLaterRequestReplacesAPendingOne) {
    AsyncLoad& first = scenes->loadSceneAsync("Prefabs");
    // Keeps the first load pending, so it cannot finish before the second request arrives.
    first.allowSceneActivation = false;
    world.step(0.02);
    LogCapture log;
    scenes->loadScene("Second");
    // The replaced load ends during the call, not at the next step, and counts as failed so that
    // code waiting on it stops. Its reference must still be readable here.
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(first.failed());
    EXPECT_EQ(log.lines(), Lines{"scene load of \"Prefabs\" dropped for \"Second\""});
    world.step(0.02);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(SceneLoaderManager, aRemovedCallbackIsNotCalled) {
    int calls = 0;
    // The id returned here is the only way to remove the callback later; the fixture's own
    // callback stays registered.
    const int id = scenes->addSceneLoaded([&](const std::string&, int) { ++calls; });
    scenes->loadScene("Second");
    world.step(0.02);
    scenes->removeSceneLoaded(id);
    scenes->loadScene("First");
    world.step(0.02);
    // The first load was counted and the second, after removal, was not.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vt::test
