// Every scene of the build list loads without a content error and runs without a warning.
#include <gtest/gtest.h>

#include "ContentSupport.hpp"
#include "platform/scene/BuildList.hpp"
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

}  // namespace
}  // namespace content::test
