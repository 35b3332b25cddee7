// The example of docs/scene-format.md loads as the document says: the document is what every
// other engineer writes content from, so it must stay true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestTypes.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTypes.hpp"

namespace vt::test {

// Stand-ins for the game behaviours the example names.
class TruckGamePlay : public Behaviour {
    VT_TYPE(TruckGamePlay)
public:
    std::vector<Handle<Object>> Levels;
    Handle<Text> timerText;
    Handle<Object> player;
    float startDelay = 0;
    // Filled by PausedClick and not declared as a field below, so content cannot set it: what it
    // holds came from calls.
    std::vector<int> pausedWith;
    void PausedClick(int v) { pausedWith.push_back(v); }
};
// Declares what content may name. A key in the JSON must match one of these fields, and a button
// can call only a method declared here by name.
void TruckGamePlay::declare(TypeDecl<TruckGamePlay>& d) {
    VT_FIELD(d, Levels);
    VT_FIELD(d, timerText);
    VT_FIELD(d, player);
    VT_FIELD(d, startDelay);
    VT_METHOD(d, PausedClick);
}
VT_DEFINE_TYPE(TruckGamePlay)

class CoinScript : public Behaviour {
    VT_TYPE(CoinScript)
public:
    int value = 0;
    Handle<Object> player;
    Handle<Object> mesh;
};
void CoinScript::declare(TypeDecl<CoinScript>& d) {
    VT_FIELD(d, value);
    VT_FIELD(d, player);
    VT_FIELD(d, mesh);
}
VT_DEFINE_TYPE(CoinScript)

namespace {

// The ```json blocks of the document, in order.
std::vector<std::string> jsonBlocks() {
    // SCENE_FORMAT_DOC is a path supplied from outside this code. If the document cannot be opened
    // the loop never runs and the result is empty, which the count check in SetUp turns into a
    // failure.
    std::ifstream in(SCENE_FORMAT_DOC);
    std::vector<std::string> blocks;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        // The whole line must match, so a fence that is indented or has trailing blanks is not
        // seen as a block.
        if (!inside && line == "```json") {
            inside = true;
            block.clear();
            continue;
        }
        if (inside && line == "```") {
            inside = false;
            // A block is kept only once its closing fence is read; one left open at the end of the
            // document is dropped.
            blocks.push_back(block);
            continue;
        }
        if (inside) block += line + "\n";
    }
    return blocks;
}

// Turns the document's blocks into a small content tree on disk, so the tests load the text that
// readers see and not a copy of it.
class SceneLoaderDoc : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerUiTypes();
        registerRenderTypes();
        (void)TruckGamePlay::staticType();
        (void)CoinScript::staticType();
        dir = std::filesystem::temp_directory_path() / ("vortrel_doc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        const auto blocks = jsonBlocks();
        // The blocks are told apart by position only: scene, prefab, build list. Adding or
        // reordering a JSON block in the document means changing the lines below; the assert also
        // guards their indexing.
        ASSERT_EQ(blocks.size(), 3u);
        std::ofstream(dir / "scenes" / "Example.json") << blocks[0];
        std::ofstream(dir / "prefabs" / "Coin.json") << blocks[1];
        std::ofstream(dir / "build.json") << blocks[2];
        ContentFiles::setRoot(dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SceneTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(SceneLoaderDoc, theExampleSceneLoadsAsDescribed) {
    SceneLoadResult r = SceneLoader::loadFile(world, "scenes/Example.json");
    // The message is built with a check for an empty list, so a failure without errors does not
    // index into nothing.
    ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors[0]);

    auto& game = at<TruckGamePlay>("/GamePlayController");
    ASSERT_EQ(game.Levels.size(), 2u);
    // References are compared by address with the object found by path, so a different object of
    // the same name would not pass.
    EXPECT_EQ(game.Levels[1].get(), &path("/Levels/Level1"));
    EXPECT_EQ(game.timerText.get(), &at<Text>("/Canvas/Clock"));
    EXPECT_EQ(game.player.get(), &path("/Player"));
    EXPECT_FLOAT_EQ(game.startDelay, 1.5f);

    auto& coin = at<CoinScript>("/Coin1");
    EXPECT_EQ(coin.value, 5);
    EXPECT_EQ(coin.player.get(), &path("/Player"));
    // The path runs through the instance's own name, so the reference must land inside /Coin1 and
    // not in some shared prefab object.
    EXPECT_EQ(coin.mesh.get(), &path("/Coin1/Mesh"));
    EXPECT_FALSE(path("/Coin1/Mesh").activeSelf());

    auto& button = at<Button>("/Canvas/PauseButton");
    EXPECT_EQ(button.shortcut, "Escape");
    ASSERT_EQ(button.onClick.size(), 1u);
    // Follows the whole path of a click: the handler read from the file finds PausedClick on the
    // game object and passes its argument, which shows up in pausedWith as 2.
    EXPECT_TRUE(button.onClick[0].invoke());
    EXPECT_EQ(game.pausedWith, std::vector<int>{2});
}

TEST_F(SceneLoaderDoc, theExampleBuildListReads) {
    BuildList list = BuildList::load("build.json");
    // Positions count from 0, so this is the second entry.
    EXPECT_EQ(list.indexOf("MainMenuVortrel"), 1);
}

}  // namespace
}  // namespace vt::test
