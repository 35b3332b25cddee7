// The material library: the game's file, damaged files, and material fields in scene files.
#include <gtest/gtest.h>

#include "FieldLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"

using vt::Json;
using vt::Material;
using vt::MaterialLibrary;
using vt::TexturePattern;

namespace {

// Fills material libraries from the game's own file or from inline JSON, then checks what lookups
// return and what gets logged. The library tests call loadText and read the result back through
// find, get, names and size, while the field tests go through a MeshRenderer, either by loading
// JSON into its fields or by switching its material in code. Each test builds its own World, so no
// library or material carries over from one test to the next. Where log lines are counted, the
// LogCapture must exist before the call that is expected to log.
TEST(MaterialLibrary, theGamesLibraryLoadsCleanlyWithTheNamesScenesRelyOn) {
    vt::LogCapture log;
    vt::World world;
    MaterialLibrary& lib = world.service<MaterialLibrary>();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_GT(lib.size(), 20u);
    for (const char* name : {"Default", "Sky", "SkyBox1", "SkyBox2", "SkyBox3", "Checkpoint", "Coin", "Water", "Glass"})
        EXPECT_TRUE(lib.contains(name)) << name;
    EXPECT_EQ(lib.find("SkyBox2")->pattern, TexturePattern::Gradient);
    EXPECT_TRUE(lib.find("Glass")->transparent) << "an alpha below ff is see-through";
    EXPECT_FALSE(lib.find("Road")->transparent);
}

// Each entry covers a different rule: A sets the full range of properties, B contradicts its own
// alpha, C leaves all but the name to defaults, and D writes its pattern in lower case.
TEST(MaterialLibrary, entriesReadEveryPropertyAndAlphaImpliesTransparency) {
    vt::World world;
    MaterialLibrary lib(world, "");
    // An assertion, because the lookups below dereference what find returns. The text ends with a
    // comment after the closing brace, so the parser has to accept comments as well.
    ASSERT_TRUE(lib.loadText(R"({ "materials": [
        { "name": "A", "color": "#ff000080", "pattern": "Checker", "patternColor": [0, 1, 0],
          "patternScale": 4, "emission": "#102030", "unlit": true, "smoothness": 3, "texture": "wood" },
        { "name": "B", "color": [0.5, 0.5, 0.5, 0.5], "transparent": false },
        { "name": "C" },
        { "name": "D", "pattern": "grain", "patternWorldSize": 2.5 } ] } // trailing comment
    )", "inline"));
    const Material& a = *lib.find("A");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a.color.a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(a.transparent);
    EXPECT_NEAR(a.alpha(), 128 / 255.0f, 1e-6);
    EXPECT_EQ(a.pattern, TexturePattern::Checker);
    // Three numbers are enough for a colour; the alpha left out becomes 1.
    EXPECT_EQ(a.patternColor, (vt::Color{0, 1, 0, 1}));
    EXPECT_EQ(a.patternScale, 4.0f);
    EXPECT_NEAR(a.emission.b, 0x30 / 255.0f, 1e-6);
    EXPECT_TRUE(a.unlit);
    EXPECT_EQ(a.smoothness, 1.0f) << "clamped to 0..1";
    EXPECT_EQ(a.texture, "wood");
    EXPECT_FALSE(lib.find("B")->transparent) << "an explicit flag wins over the alpha";
    // alpha() follows the transparent flag rather than the stored colour: B's colour has alpha
    // 0.5, yet it counts as 1 because B is opaque.
    EXPECT_EQ(lib.find("B")->alpha(), 1.0f);
    EXPECT_EQ(lib.find("C")->color, (vt::Color{1, 1, 1, 1}));
    EXPECT_EQ(lib.find("C")->patternWorldSize, 0.0f) << "mesh uv unless it says so";
    EXPECT_EQ(lib.find("D")->pattern, TexturePattern::Grain);
    EXPECT_EQ(lib.find("D")->patternWorldSize, 2.5f);
}

TEST(MaterialLibrary, damagedInputLogsOneLineAndKeepsASafeLibrary) {
    struct Case {
        const char* text;
        const char* logged;
        // A bad entry costs only itself. In the row with A, B and C, the colour of B is rejected
        // while A and C load, which with Default makes 3; where nothing survives, the size is 1.
        std::size_t size;  // Default plus what survived
    };
    const Case cases[] = {
        {"{ \"materials\": [ { \"name\": \"A\" ", "not valid JSON", 1},
        {"[1, 2]", "needs a \"materials\" array", 1},
        {R"({ "materials": [ { "name": "A" }, { "name": "B", "color": "red" }, { "name": "C" } ] })",
         "materials[1]: color", 3},
        {R"({ "materials": [ { "name": "A", "colour": "#ffffff" } ] })", "unknown key \"colour\"", 1},
        {R"({ "materials": [ { "color": "#ffffff" } ] })", "materials[0]: name", 1},
        {R"({ "materials": [ { "name": "A", "pattern": "plaid" } ] })", "unknown value \"plaid\"", 1},
        {R"({ "materials": [ { "name": "A", "patternScale": 0 } ] })", "patternScale", 1},
        {R"({ "materials": [ { "name": "A", "patternWorldSize": -1 } ] })", "patternWorldSize", 1},
    };
    for (const Case& c : cases) {
        // A new capture and a new world for each case keep the count of one line free of lines
        // from earlier cases.
        vt::LogCapture log;
        vt::World world;
        MaterialLibrary lib(world, "");
        EXPECT_FALSE(lib.loadText(c.text, "bad.json")) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0];
        EXPECT_TRUE(log.contains("bad.json")) << log.lines()[0];
        EXPECT_EQ(lib.size(), c.size) << c.text;
        // Compares addresses, so an unknown name has to give the fallback object itself and not an
        // equal copy.
        EXPECT_EQ(&lib.get("anything"), &lib.fallback());
        EXPECT_EQ(lib.fallback().name, "Default");
    }
}

TEST(MaterialLibrary, aMissingFileLeavesOnlyDefault) {
    vt::LogCapture log;
    vt::World world;
    MaterialLibrary lib(world, "/nonexistent/materials.json");
    EXPECT_EQ(log.count("cannot be read"), 1u);
    EXPECT_EQ(lib.names(), std::vector<std::string>{"Default"});
}

TEST(MaterialLibrary, replacingAMaterialKeepsPointersToItValid) {
    vt::World world;
    MaterialLibrary lib(world, "");
    Material paint;
    paint.name = "Paint";
    paint.color = {1, 0, 0, 1};
    // The pointer is taken before the second load. An entry with a known name must therefore be
    // overwritten in place: the address stays the same and the new blue shows through the old
    // pointer.
    const Material* first = &lib.add(paint);
    lib.loadText(R"({ "materials": [ { "name": "Paint", "color": "#0000ff" } ] })", "update");
    EXPECT_EQ(lib.find("Paint"), first);
    EXPECT_EQ(first->color, (vt::Color{0, 0, 1, 1}));
}

TEST(MaterialField, aSceneNamesMaterialsAndAnUnknownNameIsAContentError) {
    vt::World world;
    vt::test::FieldLoader loader(world);
    auto& r = world.createObject("Box").addComponent<vt::MeshRenderer>();
    EXPECT_TRUE(loader.load(r, "material", "Coin"));
    EXPECT_EQ(r.material.name, "Coin");
    EXPECT_EQ(r.drawMaterial().name, "Coin");

    EXPECT_FALSE(loader.load(r, "material", "NoSuchPaint"));
    EXPECT_TRUE(loader.mentions("unknown material \"NoSuchPaint\""));
    EXPECT_EQ(r.material.name, "Coin") << "a failed load leaves the field alone";

    // A number is refused as a material, while null is accepted and clears the name set earlier.
    EXPECT_FALSE(loader.load(r, "material", 3));
    EXPECT_TRUE(loader.load(r, "material", nullptr));
    EXPECT_TRUE(r.material.empty());
    EXPECT_EQ(r.drawMaterial().name, "Default") << "no material draws with Default";
}

TEST(MaterialField, aRendererSwitchesMaterialAtRunTimeAndRefusesUnknownOnes) {
    vt::World world;
    auto& r = world.createObject("Road").addComponent<vt::MeshRenderer>();
    EXPECT_TRUE(r.setMaterial("SnowRoad"));
    EXPECT_EQ(r.drawMaterial().name, "SnowRoad");
    // Capturing starts after the successful switch, so the one counted line belongs to the
    // refusal.
    vt::LogCapture log;
    EXPECT_FALSE(r.setMaterial("Slush"));
    EXPECT_EQ(log.count("unknown material \"Slush\""), 1u);
    EXPECT_TRUE(log.contains("/Road")) << "the line names the object";
    EXPECT_EQ(r.material.name, "SnowRoad");
}

TEST(MeshField, meshesAreWrittenByNameOrNumber) {
    vt::World world;
    vt::test::FieldLoader loader(world);
    auto& r = world.createObject("M").addComponent<vt::MeshRenderer>();
    // A mesh can be given by name, where "cylinder" shows that case does not matter and "Cube" is
    // another word for Box, or by number, as 5 for Quad.
    const std::pair<Json, vt::MeshKind> ok[] = {{"Sphere", vt::MeshKind::Sphere}, {"cylinder", vt::MeshKind::Cylinder},
                                                {"Cube", vt::MeshKind::Box},      {5, vt::MeshKind::Quad},
                                                {"Capsule", vt::MeshKind::Capsule}, {"Plane", vt::MeshKind::Plane}};
    for (const auto& [j, kind] : ok) {
        EXPECT_TRUE(loader.load(r, "mesh", j)) << j.dump();
        EXPECT_EQ(r.mesh, kind) << j.dump();
    }
    // 6 and -1 lie just outside the accepted numbers, and true must not pass as the number 1.
    for (const Json& bad : {Json("Teapot"), Json(6), Json(-1), Json(true)}) EXPECT_FALSE(loader.load(r, "mesh", bad)) << bad.dump();
}

}  // namespace
