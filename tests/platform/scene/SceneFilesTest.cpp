/*
 * Loads valid scene files and checks the objects, fields, references and hook calls that result.
 * Each test loads one file into a fresh world and then looks objects up by path; sceneJournal()
 * records hook calls in order. The tests move from plain objects and fields, through references
 * and prefabs, to the order in which behaviours wake.
 */
#include <gtest/gtest.h>

#include "TestTypes.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace vt::test {
namespace {

// Compares with a tolerance, because positions that pass through rotations and scales do not come
// out exact.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using SceneLoaderFiles = SceneTest;

TEST_F(SceneLoaderFiles, objectKeysAndTransformsAreReadLocalToTheParent) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "good.json"));
    Object& c = path("/Controller");
    EXPECT_EQ(c.tag(), "GameController");
    EXPECT_EQ(c.layer(), 3);
    expectNear(c.transform().localPosition(), {1, 2, 3});
    expectNear(c.transform().localScale(), {2, 2, 2});
    // Local (0,0,1) under a parent scaled 2 and turned 90 degrees about y lands at +x.
    expectNear(path("/Controller/Arm").transform().position(), {3, 2, 3});
    EXPECT_FALSE(path("/Levels/Level0").activeSelf());
    // Counts top-level objects only, such as /Controller, /Levels and /Player; children like
    // /Levels/Level0 do not add to it.
    EXPECT_EQ(world.roots().size(), 3u);
}

TEST_F(SceneLoaderFiles, fieldsOfEveryKindAreSet) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "good.json"));
    Probe& p = at<Probe>("/Controller");
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.title, "hello");
    EXPECT_EQ(p.offset, Vec3(1, 0, -1));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // An alpha of 128 on a scale of 0 to 255 becomes about 0.502 as a float.
    EXPECT_NEAR(p.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p.turn, Quat::identity());
    // A component can be written as disabled in the file, separately from its object being
    // inactive.
    EXPECT_FALSE(at<Probe>("/Levels/Level1").enabled());
}

TEST_F(SceneLoaderFiles, referencesResolveByPathAnywhereInTheFile) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "good.json"));
    Probe& p = at<Probe>("/Controller");
    EXPECT_EQ(p.target.get(), &path("/Player"));
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), &path("/Levels/Level0"));
    EXPECT_EQ(p.targets[1].get(), &path("/Levels/Level1"));
    // An empty entry keeps its place, so the list has three elements and later positions do not
    // shift.
    EXPECT_FALSE(p.targets[2]);
    // Both name /Player; each field's type picks its component there.
    EXPECT_EQ(p.marker.get(), &at<Marker>("/Player"));
    EXPECT_EQ(p.peer.get(), &at<Probe>("/Player"));
}

TEST_F(SceneLoaderFiles, referencesStayInsideTheirFile) {
    // A live object with the same path must not capture the reference.
    Object& decoy = world.createObject("Player");
    ASSERT_TRUE(SceneLoader::loadFile(world, "good.json"));
    Probe& p = at<Probe>("/Controller");
    ASSERT_TRUE(p.target);
    EXPECT_NE(p.target.get(), &decoy);
    // The right target is a root of its own; its Marker note below then proves it came from the
    // file.
    EXPECT_EQ(p.target->parent(), nullptr);
    EXPECT_EQ(p.target->getComponent<Marker>()->note, "me");
}

TEST_F(SceneLoaderFiles, prefabInstancesTakeTheirNamePoseAndOverrides) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "prefabs.json"));
    Probe& c1 = at<Probe>("/Coin1");
    Probe& c2 = at<Probe>("/Coin2");
    EXPECT_EQ(path("/Coin1").tag(), "Coin");
    EXPECT_EQ(c1.count, 1);
    // Mesh has its own offset inside the prefab, so its world position shows that the instance's
    // pose was applied to the root above it.
    expectNear(path("/Coin1/Mesh").transform().position(), {10, 1, 5});
    EXPECT_TRUE(path("/Coin1/Mesh").activeSelf());

    EXPECT_EQ(path("/Coin2").tag(), "Bonus");
    EXPECT_EQ(c2.count, 5);
    // A reference written in an override resolves in the scene file, so it can name /Player, which
    // lies outside the prefab.
    EXPECT_EQ(c2.other.get(), &path("/Player"));
    EXPECT_FALSE(path("/Coin2/Mesh").activeSelf());
    EXPECT_EQ(at<Marker>("/Coin2/Mesh").note, "hidden");
    // The override on /Coin2 must not leak: the sibling made from the same prefab still has the
    // prefab's own note.
    EXPECT_EQ(at<Marker>("/Coin1/Mesh").note, "mesh");
}

// One path written in the prefab gives three different targets, one for each instance, including
// one that is nested under /Shelf.
TEST_F(SceneLoaderFiles, eachInstanceReferencesItsOwnInsides) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "prefabs.json"));
    EXPECT_EQ(at<Probe>("/Coin1").target.get(), &path("/Coin1/Mesh"));
    EXPECT_EQ(at<Probe>("/Coin2").target.get(), &path("/Coin2/Mesh"));
    EXPECT_EQ(at<Probe>("/Shelf/Coin").target.get(), &path("/Shelf/Coin/Mesh"));
}

TEST_F(SceneLoaderFiles, instanceComponentsAndChildrenComeAfterThePrefabs) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "prefabs.json"));
    Object& c2 = path("/Coin2");
    ASSERT_EQ(c2.components().size(), 2u);
    EXPECT_EQ(c2.components()[0]->type().name, "Probe");
    // The cast relies on the order under test: index 0 is the prefab's Probe and index 1 the
    // Marker that the instance adds.
    EXPECT_EQ(static_cast<Marker*>(c2.components()[1])->note, "extra");
    ASSERT_EQ(c2.children().size(), 2u);
    EXPECT_EQ(c2.children()[0]->name(), "Mesh");
    EXPECT_EQ(c2.children()[1]->name(), "Sparkle");
}

// A prefab within a prefab: paths written in the inner file start at the inner root, and those in
// the outer file can reach down into the nested instance.
TEST_F(SceneLoaderFiles, nestedPrefabsResolveInTheirOwnFiles) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "prefabs.json"));
    Probe& top = at<Probe>("/Tower/Top");
    EXPECT_EQ(top.label, "top");
    EXPECT_EQ(top.count, 2);
    EXPECT_EQ(top.target.get(), &path("/Tower/Top/Mesh"));
    expectNear(path("/Tower/Top/Mesh").transform().position(), {0, 3, 0});
    Probe& stack = at<Probe>("/Tower");
    ASSERT_EQ(stack.targets.size(), 2u);
    EXPECT_EQ(stack.targets[0].get(), &path("/Tower/Top"));
    EXPECT_EQ(stack.targets[1].get(), &path("/Tower/Top/Mesh"));
}

TEST_F(SceneLoaderFiles, loadWakesEachActiveBehaviourInSceneOrder) {
    // Parents come before children, and each behaviour gets awake and onEnable together before the
    // next one wakes.
    ASSERT_TRUE(SceneLoader::loadFile(world, "hooks.json"));
    // B is inactive: no awake. C's probe is disabled: awake only.
    const std::vector<std::string> load = {"a.awake",     "a.onEnable", "a1.awake",
                                           "a1.onEnable", "a1b.awake",  "a1b.onEnable",
                                           "c.awake",     "d.awake",    "d.onEnable"};
    EXPECT_EQ(sceneJournal(), load);
    sceneJournal().clear();
    // In the first frame all starts run before any update. C is missing from both, as a disabled
    // behaviour has neither.
    world.step(0.02);
    const std::vector<std::string> frame = {"a.start",  "a1.start",  "a1b.start",  "d.start",
                                            "a.update", "a1.update", "a1b.update", "d.update"};
    EXPECT_EQ(sceneJournal(), frame);
    sceneJournal().clear();
    // Late activation runs the two wake hooks inside the call itself, without a step.
    path("/B").setActive(true);
    EXPECT_EQ(sceneJournal(), (std::vector<std::string>{"b.awake", "b.onEnable"}));
}

}  // namespace
}  // namespace vt::test
