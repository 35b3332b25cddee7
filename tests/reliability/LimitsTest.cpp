// Hostile sizes and depths reach the save reader and the scene loader through their files and
// are refused in one log line each. The plain cases (100,000 nested arrays, a file over 64 MB)
// are in the settings and scene suites; these are the shapes they do not try: deep objects,
// objects and arrays mixed, and a prefab file that is the hostile one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/settings/Settings.hpp"

namespace vt::reliability {
namespace {

constexpr int kDeep = 100000;

std::string nestedObjects(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "{\"a\":";
    s += "1";
    s.append(std::size_t(n), '}');
    return s;
}

std::string nestedMixed(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i % 2 ? "[" : "{\"a\":";
    s += "0";
    for (int i = n - 1; i >= 0; --i) s += i % 2 ? "]" : "}";
    return s;
}

// Inside a valid save file, one entry's value nests without end.
std::string deepEntry(int n) {
    return R"({"format": 1, "entries": {")" + std::string(game::keys::lockFrom.name) +
           R"(": {"type": "int", "value": 3}, "x": {"type": "int", "value": )" + nestedMixed(n) + "}}}";
}

struct Shape {
    const char* name;
    std::string text;
};

std::vector<Shape> shapes() {
    return {{"100,000 nested objects", nestedObjects(kDeep)},
            {"100,000 objects and arrays in turn", nestedMixed(kDeep)},
            {"a save file whose one value nests 100,000 deep", deepEntry(kDeep)}};
}

TEST(HostileFiles, theSaveReaderRefusesDeepFilesInOneLineAndStartsFromDefaults) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        ScratchDir dir("limits");
        dir.write("settings.json", s.text);
        LogCapture log;
        World world;
        auto& settings = world.addService(std::make_unique<Settings>(world, dir.path().string()));
        EXPECT_TRUE(settings.values().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("nested deeper than"), std::string::npos) << log.lines()[0];
    }
}

TEST(HostileFiles, theSceneLoaderRefusesDeepFilesAndDeepPrefabsInOneLine) {
    ScratchDir dir("limits");
    ContentFiles::setRoot(dir.path().string());
    const std::string prefabScene = R"({"objects": [{"name": "Ok"}, {"prefab": "prefabs/Deep.json"}]})";
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        dir.write("deep.json", s.text);
        dir.write("prefabs/Deep.json", s.text);
        dir.write("withPrefab.json", prefabScene);
        for (const char* file : {"deep.json", "withPrefab.json"}) {
            SCOPED_TRACE(file);
            World world;
            LogCapture log;
            SceneLoadResult r = SceneLoader::loadFile(world, file);
            EXPECT_FALSE(r);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("nested deeper than 256 levels"), std::string::npos)
                << log.lines()[0];
            EXPECT_EQ(world.objectCount(), 0u);
        }
    }
    ContentFiles::resetRoot();
}

TEST(HostileFiles, aPrefabFileOverSixtyFourMegabytesIsRefusedUnreadInOneLine) {
    ScratchDir dir("limits");
    ContentFiles::setRoot(dir.path().string());
    dir.write("prefabs/Huge.json", "{");
    std::filesystem::resize_file(dir.path() / "prefabs/Huge.json",
                                 ContentFiles::kMaxFileBytes + 1);  // sparse
    dir.write("scene.json", R"({"objects": [{"prefab": "prefabs/Huge.json"}]})");
    World world;
    LogCapture log;
    EXPECT_FALSE(SceneLoader::loadFile(world, "scene.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("prefabs/Huge.json"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("over 64 MB"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(world.objectCount(), 0u);
    ContentFiles::resetRoot();
}

}  // namespace
}  // namespace vt::reliability
