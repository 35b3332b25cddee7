/*
 * Loads faulty or extreme content and checks that the loader answers with the expected error
 * lines, logs them and adds nothing to the world. A table drives the first test, one known line
 * per file; later tests write their own JSON into a temporary folder and point the content root at
 * it before loading. The extremes cover depth, file size, object count and number ranges, with
 * legal neighbours that must load. Loops whose cases can load destroy the roots and flush before
 * the next case, and take a new log capture each time so that its lines can be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneManager.hpp"

namespace vt::test {
namespace {

// One file and the line it must give. The line mostly starts with that same file, but a fault
// inside a prefab names the prefab: prefab_bad_inside.json is answered by prefabs/BadField.json.
struct BrokenCase {
    const char* file;
    const char* error;  // the whole line
};

// One problem per file, one line per problem.
const BrokenCase kBroken[] = {
    {"broken/unknown_type.json",
     "broken/unknown_type.json: /Thing: components[1]: unknown type \"NoSuchType\""},
    {"broken/unknown_field.json", "broken/unknown_field.json: /Thing: Probe.cuont: unknown field"},
    {"broken/unknown_key.json", "broken/unknown_key.json: /Thing: postion: unknown key"},
    {"broken/wrong_kind.json", "broken/wrong_kind.json: /Thing/Inner: Probe.count: expected an integer"},
    {"broken/wrong_vector.json",
     "broken/wrong_vector.json: /Thing: position: expected an array of 3 numbers"},
    {"broken/dangling_reference.json",
     "broken/dangling_reference.json: /Thing: Probe.target: reference \"/Nobody\" resolves to nothing"},
    {"broken/dangling_in_list.json",
     "broken/dangling_in_list.json: /Thing: Probe.targets: reference \"/Thing/Nope\" resolves to nothing"},
    {"broken/wrong_component.json",
     "broken/wrong_component.json: /Thing: Probe.marker: object \"/Thing\" has no component of the field's "
     "type"},
    {"broken/required_missing.json",
     "broken/required_missing.json: /Thing: NeedsTarget.target: required reference is missing"},
    {"broken/required_empty.json",
     "broken/required_empty.json: /Thing: NeedsTarget.target: required reference is empty"},
    {"broken/required_list_empty.json",
     "broken/required_list_empty.json: /Thing: NeedsTargets.targets: required reference is empty"},
    {"broken/required_list_hole.json",
     "broken/required_list_hole.json: /Thing/Part: NeedsTargets.targets: element 1 is empty"},
    {"broken/prefab_missing.json",
     "broken/prefab_missing.json: /Ghost: prefab: \"prefabs/Nope.json\": file not found"},
    {"broken/prefab_cycle.json",
     "prefabs/CycleB.json: /CycleB/BackToA: prefab: prefab cycle: prefabs/CycleA.json -> prefabs/CycleB.json "
     "-> "
     "prefabs/CycleA.json"},
    {"broken/prefab_bad_inside.json", "prefabs/BadField.json: /BadField/Part: Probe.nope: unknown field"},
    {"broken/bad_override.json",
     "broken/bad_override.json: /Coin1: overrides: \"Meshh\" names no object of the prefab"},
    {"broken/override_missing_component.json",
     "broken/override_missing_component.json: /Coin1/Mesh: overrides.components.Probe: the object has no "
     "such component"},
    {"broken/override_dangling.json",
     "broken/override_dangling.json: /Coin1: Probe.other: reference \"/Coin/Mesh\" resolves to nothing"},
    {"broken/bad_name.json", "broken/bad_name.json: /Half/Way: name: a name cannot hold '/'"},
    {"broken/nested_survivor.json",
     "broken/nested_survivor.json: /Thing/Inner: dontDestroyOnLoad: only a root object survives loads"},
    {"broken/not_a_scene.json", "broken/not_a_scene.json: expected {\"objects\": [...]}"},
    {"broken/absent.json", "broken/absent.json: file not found"},
};

using SceneLoaderErrors = SceneTest;

// second.json is loaded first so that the world is not empty: its one root, /New, has to come
// through each failed load unharmed, and the count of roots stays 1.
TEST_F(SceneLoaderErrors, eachBrokenFileGivesItsOwnErrorAndLeavesNothing) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "second.json"));
    Object& kept = path("/New");
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.file);
        // The journal is shared between cases, so it starts empty each time; otherwise an earlier
        // entry would count against this file.
        sceneJournal().clear();
        const std::size_t before = world.objectCount();
        // Lives for one pass of the loop, so the count of 1 below holds this file's line alone.
        LogCapture log;
        SceneLoadResult r = SceneLoader::loadFile(world, c.file);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.error));
        EXPECT_TRUE(r.roots.empty());
        EXPECT_EQ(world.objectCount(), before);
        EXPECT_EQ(world.roots().size(), 1u);
        EXPECT_TRUE(sceneJournal().empty());  // nothing of a broken file wakes
    }
    EXPECT_EQ(world.findPath("/New"), &kept);
    EXPECT_TRUE(kept.activeInHierarchy());
}

TEST_F(SceneLoaderErrors, aFileThatIsNotJsonNamesWhere) {
    LogCapture log;
    SceneLoadResult r = SceneLoader::loadFile(world, "broken/not_json.json");
    ASSERT_EQ(r.errors.size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a starts-with check. The
    // rest of the text is left open, apart from the line number.
    EXPECT_EQ(r.errors[0].rfind("broken/not_json.json: not JSON: ", 0), 0u) << r.errors[0];
    EXPECT_NE(r.errors[0].find("line 1"), std::string::npos) << r.errors[0];
    EXPECT_EQ(log.lines().size(), 1u);
}

// The expected lines come in two groups: unknown keys and types of both objects, then field
// values, references and missing required fields. So /C: components[0] stands before /A:
// Probe.count.
TEST_F(SceneLoaderErrors, everyProblemOfOneFileIsReported) {
    // Several problems at once: each gets its own line, in file order.
    const std::string text = R"({ "objects": [
        { "name": "A", "colour": 1, "components": [ { "type": "Probe", "count": 1.5, "target": "/B" } ] },
        { "name": "C", "components": [ { "type": "Nope" }, { "type": "NeedsTarget" } ] } ] })";
    auto dir = std::filesystem::temp_directory_path() / ("vortrel_scene_many_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the loader opens the file.
    std::ofstream(dir / "many.json") << text;
    ContentFiles::setRoot(dir.string());
    LogCapture log;
    SceneLoadResult r = SceneLoader::loadFile(world, "many.json");
    const std::vector<std::string> expected = {
        "many.json: /A: colour: unknown key",
        "many.json: /C: components[0]: unknown type \"Nope\"",
        "many.json: /A: Probe.count: expected an integer",
        "many.json: /A: Probe.target: reference \"/B\" resolves to nothing",
        "many.json: /C: NeedsTarget.target: required reference is missing",
    };
    EXPECT_EQ(r.errors, expected);
    EXPECT_EQ(log.lines().size(), expected.size());
    EXPECT_EQ(world.objectCount(), 0u);
    // Reached even after a mismatch, as EXPECT lets the test run on where ASSERT would return.
    std::filesystem::remove_all(dir);
}

// Gives each test its own content root, a temporary folder named by the process id and deleted
// afterwards, and a way to write files into it.
class SceneLoaderHostile : public SceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the root set below is the one in force when the
        // test begins.
        SceneTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("vortrel_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ContentFiles::setRoot(dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SceneTest::TearDown();
    }
    // Replaces a file of the same name, so loops can write s.json anew for each case. The stream
    // is closed on return.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Opens all objects in one loop and closes them in the next. Each object adds two JSON levels,
    // itself and its children array, on top of the two outer ones: 100 objects make 202 levels,
    // 200 make 402. The leading comment line is part of the legal case too, so the loader has to
    // accept it.
    static std::string nested(int objects) {
        std::string text = "// deep\n{\"objects\": [";
        for (int i = 0; i < objects; ++i) text += "{\"name\": \"N\", \"children\": [";
        for (int i = 0; i < objects; ++i) text += "]}";
        return text + "]}";
    }
    std::filesystem::path dir;
};

TEST_F(SceneLoaderHostile, deepButLegalTreesLoad) {
    write("deep.json", nested(100));  // 200 levels of JSON
    ASSERT_TRUE(SceneLoader::loadFile(world, "deep.json"));
    EXPECT_EQ(world.objectCount(), 100u);
    EXPECT_TRUE(world.findPath("/N/N/N/N/N/N/N/N/N/N/N/N")->activeInHierarchy());
}

TEST_F(SceneLoaderHostile, tooDeepIsRefusedInOneLine) {
    write("deeper.json", nested(200));
    // A bare array is no scene either, yet the depth is what gets reported, so that check comes
    // first.
    write("arrays.json", std::string(100000, '[') + std::string(100000, ']'));
    for (const char* f : {"deeper.json", "arrays.json"}) {
        LogCapture log;
        SceneLoadResult r = SceneLoader::loadFile(world, f);
        EXPECT_EQ(r.errors, std::vector<std::string>{std::string(f) + ": nested deeper than 256 levels"});
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(SceneLoaderHostile, overSixtyFourMegabytesIsRefusedUnread) {
    { std::ofstream(dir / "huge.json") << "{"; }
    // 64u << 20 is 67108864 bytes, and the extra byte puts the file just over. Its lone brace is
    // not valid JSON, so an error about size shows that the size is looked at before the content.
    std::filesystem::resize_file(dir / "huge.json", (64u << 20) + 1);  // sparse: costs no disk
    LogCapture log;
    SceneLoadResult r = SceneLoader::loadFile(world, "huge.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("huge.json: "), std::string::npos);
    EXPECT_NE(r.errors[0].find("over 64 MB"), std::string::npos);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneLoaderHostile, aPrefabThatExpandsBeyondReasonIsRefused) {
    // Ten prefab levels of ten instances each would be 10^10 objects.
    for (int level = 0; level < 10; ++level) {
        std::string text = "{\"name\": \"P\", \"children\": [";
        for (int i = 0; i < 10; ++i) {
            if (i) text += ",";
            // p9.json holds ten leaves and each file above it names the next one ten times, so ten
            // small files describe the whole tree.
            text += level == 9 ? "{\"name\": \"Leaf\"}"
                               : "{\"prefab\": \"p" + std::to_string(level + 1) + ".json\"}";
        }
        write("p" + std::to_string(level) + ".json", text + "]}");
    }
    write("bomb.json", "{\"objects\": [{\"prefab\": \"p0.json\"}]}");
    LogCapture log;
    SceneLoadResult r = SceneLoader::loadFile(world, "bomb.json");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("more than 100000 objects"), std::string::npos) << r.errors[0];
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(SceneLoaderHostile, prefabsNestedBeyondTheLimitAreRefused) {
    // Each file is shallow; together they would nest 300 instances deep.
    for (int i = 0; i < 300; ++i)
        write("n" + std::to_string(i) + ".json",
              "{\"name\": \"N\", \"children\": [{\"prefab\": \"n" + std::to_string(i + 1) + ".json\"}]}");
    // Ends the chain, so the files are all present and depth is the only fault.
    write("n300.json", "{\"name\": \"End\"}");
    write("chain.json", "{\"objects\": [{\"prefab\": \"n0.json\"}]}");
    LogCapture log;
    SceneLoadResult r = SceneLoader::loadFile(world, "chain.json");
    // The file named is n127.json, the 128th in the chain and the place where the limit is met,
    // not chain.json, which started it.
    EXPECT_EQ(r.errors, std::vector<std::string>{
                            "n127.json: objects and prefab instances nested deeper than 256 levels"});
    EXPECT_EQ(world.objectCount(), 0u);
}

// Numbers a float cannot hold, or no scene can use, name the file, the object and the field. A
// prefab's own numbers name the prefab file and its own paths.
TEST_F(SceneLoaderHostile, numbersThatAreNotFiniteOrNotSensibleAreContentErrors) {
    // Adds the types the cases below name, such as Rigidbody, RectTransform and VehicleController;
    // without them the answer would be an unknown type.
    registerPlatformTypes();
    struct Case {
        const char* object;  // the one object of the scene, or of the prefab "car.json" it names
        const char* error;   // the whole line; empty: it loads
        bool inPrefab = false;
    };
    // Two checks answer in turn: a number beyond a float, such as 1e300, is called not finite,
    // while 1e6 fits a float and fails only on the range up to 100000. The legal rows mark the
    // edges: 100000 itself loads, a quaternion of length 2 loads where length 0 does not, and a
    // vehicle mass of 0 passes where a wheelRadius of 0 fails.
    const Case cases[] = {
        {R"({"name": "T", "position": [100000, -100000, 0], "scale": [0.001, 100000, 1]})", ""},
        {R"({"name": "T", "scale": [1e308, 1e308, 1e308]})", "s.json: /T: scale: expected a finite number (a float holds up to 3.4e38)"},
        {R"({"name": "T", "scale": [1, 200000, 1]})", "s.json: /T: scale: expected from -100000 to 100000"},
        {R"({"name": "T", "position": [1e300, 0, 0]})", "s.json: /T: position: expected a finite number (a float holds up to 3.4e38)"},
        {R"({"name": "T", "position": [1e6, 0, 0]})", "s.json: /T: position: expected from -100000 to 100000"},
        {R"({"name": "T", "rotation": {"quat": [0, 0, 0, 0]}})", "s.json: /T: rotation: a rotation quaternion of length 0 turns no way"},
        {R"({"name": "T", "rotation": {"quat": [0, 0, 0, 2]}})", ""},
        {R"({"name": "T", "components": [{"type": "Probe", "speed": 1e39}]})", "s.json: /T: Probe.speed: expected a finite number (a float holds up to 3.4e38)"},
        {R"({"name": "T", "components": [{"type": "Probe", "tint": "#1g2g3g"}]})", "s.json: /T: Probe.tint: expected a colour \"#rrggbb\" or [r, g, b, a]"},
        {R"({"name": "T", "components": [{"type": "Probe", "tint": "#-1-1-1"}]})", "s.json: /T: Probe.tint: expected a colour \"#rrggbb\" or [r, g, b, a]"},
        {R"({"name": "T", "components": [{"type": "Probe", "tint": [0.5, -1, 0]}]})", "s.json: /T: Probe.tint: expected colour components from 0 to 100"},
        {R"({"name": "T", "components": [{"type": "Probe", "tint": "#FFa0c8"}]})", ""},
        {R"({"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [1e308, 26]}]})", "s.json: /T: RectTransform.sizeDelta: expected a finite number (a float holds up to 3.4e38)"},
        {R"({"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [200000, 26]}]})", "s.json: /T: RectTransform.sizeDelta: expected from -100000 to 100000"},
        {R"({"name": "T", "components": [{"type": "RectTransform", "anchoredPosition": [-570, 2220], "sizeDelta": [2464, 26]}]})", ""},
        {R"({"name": "Car", "active": false, "children": [{"name": "Body", "components": [{"type": "Rigidbody", "mass": -1}]}]})", "car.json: /Car/Body: Rigidbody.mass: expected above 0, at most 1000000", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "mass": 1e308}]})", "car.json: /Car: VehicleController.mass: expected a finite number (a float holds up to 3.4e38)", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "mass": 200000}]})", "car.json: /Car: VehicleController.mass: expected from 0 to 100000", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "mass": -1}]})", "car.json: /Car: VehicleController.mass: expected from 0 to 100000", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "wheelRadius": 0}]})", "car.json: /Car: VehicleController.wheelRadius: expected above 0, at most 5", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "engineTorque": 1e308}]})", "car.json: /Car: VehicleController.engineTorque: expected a finite number (a float holds up to 3.4e38)", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "engineTorque": 1e30}]})", "car.json: /Car: VehicleController.engineTorque: expected from 0 to 100000", true},
        {R"({"name": "Car", "active": false, "components": [{"type": "VehicleController", "mass": 0, "wheelRadius": 0.28, "engineTorque": 3400}]})", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        if (c.inPrefab) {
            // The scene places the prefab with legal numbers of its own, so the fault lies in
            // car.json and the error has to name that file and the path inside it.
            write("car.json", c.object);
            write("s.json", R"({"objects": [{"prefab": "car.json", "position": [0, 1, 0]}]})");
        } else {
            write("s.json", std::string(R"({"objects": [)") + c.object + "]}");
        }
        LogCapture log;
        SceneLoadResult r = SceneLoader::loadFile(world, "s.json");
        if (!*c.error) {
            EXPECT_TRUE(r) << (r.errors.empty() ? "" : r.errors[0]);
        } else {
            EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
            EXPECT_EQ(log.lines().size(), 1u);
        }
        // Walks a copy of the root list, since destroying may change the list itself.
        // flushDestroys then carries out the destroys without a frame step, so the next case
        // starts from an empty world.
        for (Object* root : std::vector<Object*>(world.roots())) world.destroy(*root);
        world.flushDestroys();
    }
}

TEST_F(SceneLoaderHostile, aLoadingScreenNamingASceneOutsideTheBuildListIsAnErrorAtLoad) {
    // A text field marked as a scene name, as the game's loading screen marks its LevelName.
    write("a.json", R"({"objects": [{"name": "A"}]})");
    // The build list has to be in the world before the load, as scene names are checked against
    // it. Both entries point to a.json, so the check goes by name and not by file.
    auto& scenes = world.addService(std::make_unique<SceneManager>(world, BuildList({{"Boot", "a.json"}, {"Menu", "a.json"}})));
    (void)scenes;
    struct Case {
        const char* name;
        bool loads;
    };
    // An empty name is refused like an unknown one; the message then shows empty quotes.
    for (const Case& c : {Case{"Menu", true}, Case{"Nowhere", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        write("l.json", std::string(R"({"objects": [{"name": "L", "components": [{"type": "Loader", "scene": ")") + c.name + R"("}]}]})");
        LogCapture log;
        SceneLoadResult r = SceneLoader::loadFile(world, "l.json");
        EXPECT_EQ(bool(r), c.loads);
        if (!c.loads) {
            EXPECT_EQ(r.errors, std::vector<std::string>{std::string("l.json: /L: Loader.scene: no scene \"") + c.name +
                                                         "\" in the build list"});
        }
        for (Object* root : std::vector<Object*>(world.roots())) world.destroy(*root);
        world.flushDestroys();
    }
}

// Going over the budget of 64 colliders is logged but does not fail the load: 64 stay silent, 65
// and 9000 give a line.
TEST_F(SceneLoaderHostile, aPrefabOverTheColliderBudgetLoadsWithOneLineNamingIt) {
    registerPlatformTypes();
    // Builds one prefab with n children of one box each; the comma goes before each child but the
    // first.
    auto boxes = [](int n) {
        std::string text = R"({"name": "Heavy", "active": false, "children": [)";
        for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"name": "B", "components": [{"type": "BoxCollider"}]})";
        return text + "]}";
    };
    struct Case {
        int colliders;
        bool warned;
    };
    for (const Case& c : {Case{64, false}, Case{65, true}, Case{9000, true}}) {
        SCOPED_TRACE(c.colliders);
        write("heavy.json", boxes(c.colliders));
        // The line counts the colliders of the prefab, not of the scene: two instances of 65 still
        // report 65, not 130. With 9000 boxes the two make 18002 objects, well below the 100000
        // that would refuse the load.
        write("s.json", R"({"objects": [{"prefab": "heavy.json", "name": "One"}, {"prefab": "heavy.json", "name": "Two"}]})");
        LogCapture log;
        EXPECT_TRUE(SceneLoader::loadFile(world, "s.json"));
        const std::string line = "heavy.json: " + std::to_string(c.colliders) + " colliders, over the budget of 64";
        EXPECT_EQ(log.count(line), c.warned ? 1u : 0u) << "once a load, however many instances";
        EXPECT_EQ(log.lines().size(), c.warned ? 1u : 0u);
        for (Object* root : std::vector<Object*>(world.roots())) world.destroy(*root);
        world.flushDestroys();
    }
}

}  // namespace
}  // namespace vt::test
