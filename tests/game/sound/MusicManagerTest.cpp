// The menu music survives scene loads between build positions 0 and 1 only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/Game.hpp"
#include "game/sound/MusicManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneManager.hpp"

namespace {

using game::MusicManager;

// Writes four small scenes to a temporary folder and loads them through the real scene manager, so
// the music objects are created and removed by scene loads as in the game.
class MusicAcrossScenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene files name the component as text, so its type has to be registered before any
        // of them is loaded.
        game::registerGameTypes();
        dir = std::filesystem::temp_directory_path() / ("vortrel_music_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Three of the scenes carry their own music object; only play.json has none. Music missing
        // after a load is therefore a decision of the component, not of the scene file.
        const char* withMusic = R"({ "objects": [ { "name": "Music", "components": [ { "type": "MusicManager" } ] } ] })";
        std::ofstream(dir / "boot.json") << withMusic;
        std::ofstream(dir / "menu.json") << withMusic;
        std::ofstream(dir / "play.json") << R"({ "objects": [ { "name": "Road" } ] })";
        std::ofstream(dir / "other.json") << withMusic;
        // The content root is shared by the whole process, which is why TearDown puts it back.
        vt::ContentFiles::setRoot(dir.string());
        // A scene's place in this list is its build position: Boot 0, MainMenuVortrel 1,
        // GamePlayVortrel 2, startMenu 3. Reordering the entries changes what the tests mean.
        scenes = &world.addService(std::make_unique<vt::SceneManager>(
            world, vt::BuildList({{"Boot", "boot.json"}, {"MainMenuVortrel", "menu.json"},
                                  {"GamePlayVortrel", "play.json"}, {"startMenu", "other.json"}})));
    }
    void TearDown() override {
        vt::ContentFiles::resetRoot();
        std::filesystem::remove_all(dir);
    }
    // Asks for a scene and runs enough frames for it to be in place, with one more for removals
    // decided in its first frame.
    void load(const char* name) {
        ASSERT_TRUE(scenes->loadScene(name));
        world.step(1.0 / 60);  // the load lands at the end of this frame
        world.step(1.0 / 60);  // the new scene's first frame
        world.step(1.0 / 60);
    }
    std::size_t musicObjects() const { return world.findAll<MusicManager>().size(); }

    vt::World world;
    vt::SceneManager* scenes = nullptr;
    std::filesystem::path dir;
};

TEST_F(MusicAcrossScenes, theFirstMusicLivesOnThroughTheMenuAndGoesInPlay) {
    load("Boot");
    ASSERT_EQ(musicObjects(), 1u);
    // A handle rather than a pointer: it turns false when the object goes, so it can be asked
    // later whether this very music is still there.
    vt::Handle<MusicManager> first = MusicManager::instance;
    ASSERT_TRUE(first);
    // The music playing in the boot scene must not start over in the menu.
    auto& source = first->object().addComponent<vt::AudioSource>();
    source.setClip(vt::AudioClip::fromSamples("menu music", std::vector<float>(48000 * 4, 0.1f)));
    // Looping, so if the source is found stopped later, the clip did not simply run out.
    source.setLoop(true);
    source.play();

    load("MainMenuVortrel");
    EXPECT_EQ(musicObjects(), 1u);
    EXPECT_TRUE(first);
    // The menu scene brings its own music object, so a count of one could also mean the new one
    // had won. This shows the survivor is the one from Boot.
    EXPECT_EQ(MusicManager::instance, first);
    EXPECT_TRUE(source.isPlaying());

    load("GamePlayVortrel");
    EXPECT_EQ(musicObjects(), 0u);
    EXPECT_FALSE(first);
    EXPECT_FALSE(MusicManager::instance);

    // Back in the menu, that scene's own music starts afresh and takes over.
    load("MainMenuVortrel");
    EXPECT_EQ(musicObjects(), 1u);
    ASSERT_TRUE(MusicManager::instance);
    // The first music is gone for good; the instance is the object created by this second visit to
    // the menu.
    EXPECT_NE(MusicManager::instance, first);
}

// The scene file does contain a music object, so the count of zero means it was created and then
// removed itself.
TEST_F(MusicAcrossScenes, aMusicObjectBuiltOutsideTheFirstTwoScenesRemovesItself) {
    load("startMenu");  // build position 3
    EXPECT_EQ(musicObjects(), 0u);
}

TEST_F(MusicAcrossScenes, aSecondMusicInTheSameSceneLeavesAndTheFirstStays) {
    load("Boot");
    vt::Handle<MusicManager> first = MusicManager::instance;
    // Added by hand while the first is alive, without a scene load, so being second is the only
    // reason for it to leave.
    world.createObject("Music (copy)").addComponent<MusicManager>();
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_EQ(musicObjects(), 1u);
    EXPECT_EQ(MusicManager::instance, first);
}

}  // namespace
