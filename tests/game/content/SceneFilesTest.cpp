// Every scene of the build list loads without a content error and runs without a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentSupport.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace content::test {
namespace {

TEST(SceneFiles, theBuildListStartsWithBootMenuAndGameplay) {
    const vt::BuildList list = vt::BuildList::load();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.indexOf("Boot"), 0);
    EXPECT_EQ(list.indexOf("MainMenuVortrel"), 1);
    EXPECT_EQ(list.indexOf("GamePlayVortrel"), 2);
}

TEST(SceneFiles, everySceneOfTheBuildListLoadsCleanlyAndRunsTwoSeconds) {
    const vt::BuildList list = vt::BuildList::load();
    ASSERT_FALSE(list.entries().empty());
    for (const auto& entry : list.entries()) {
        SCOPED_TRACE(entry.name);
        auto session = makeSession();
        vt::World& world = session->world();
        LogWatch log;
        const vt::SceneLoadResult r = vt::SceneLoader::loadFile(world, entry.file);
        EXPECT_TRUE(r.ok);
        for (const auto& e : r.errors) ADD_FAILURE() << e;
        runSeconds(world, 2.0);
        EXPECT_TRUE(log.problems().empty()) << log.joined();
    }
}

// A level list with a hole would leave the level of that index nothing to play: the shipped
// gameplay scene with one slot emptied names the slot and loads nothing.
TEST(SceneFiles, anEmptySlotInTheLevelListIsAContentErrorNamingItsIndex) {
    std::ifstream in(vt::ContentFiles::root() + "/scenes/GamePlayVortrel.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    const std::size_t list = scene.find("\"TLevels\"");
    ASSERT_NE(list, std::string::npos);
    const std::string slot = "\"/Levels/Level3\"";
    const std::size_t at = scene.find(slot, list);
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, slot.size(), "null");
    const auto dir = std::filesystem::temp_directory_path() / ("vortrel_level_hole_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "GamePlayHole.json").string();
    std::ofstream(file) << scene;

    auto session = makeSession();
    LogWatch log;
    const vt::SceneLoadResult r = vt::SceneLoader::loadFile(session->world(), file);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, std::vector<std::string>{vt::ContentFiles::label(file) +
                                                 ": /GamePlayController: TruckGamePlay.TLevels: element 3 is empty"});
    EXPECT_TRUE(session->world().roots().empty());
}

}  // namespace
}  // namespace content::test
