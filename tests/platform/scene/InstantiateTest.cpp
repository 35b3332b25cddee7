/*
 * Copies live objects with world.instantiate and checks where the references in the copy point. A
 * reference to something inside the copied tree must move to the matching part of the copy, while
 * one to an object outside it must stay. Each test loads template.json first and works on objects
 * found there by path.
 */
#include <gtest/gtest.h>

#include "TestTypes.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace vt::test {
namespace {

using SceneLoaderInstantiate = SceneTest;

TEST_F(SceneLoaderInstantiate, copiesRepointReferencesInsideTheCopyAndKeepThoseOutside) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "template.json"));
    Object& original = path("/Template");
    Object& outside = path("/Outside");
    // The copy is reached through the returned reference from here on, since path lookups below
    // are used for the original.
    Object& copy = world.instantiate(original, Vec3{5, 0, 0}, Quat::identity());
    ASSERT_EQ(copy.children().size(), 1u);
    Object& copyChild = *copy.children()[0];
    Probe& p = *copy.getComponent<Probe>();
    Probe& childProbe = *copyChild.getComponent<Probe>();

    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.target.get(), &copyChild);
    EXPECT_EQ(p.other.get(), &outside);
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[0].get(), &copyChild);
    EXPECT_EQ(p.targets[1].get(), &outside);
    // The list held the template itself, so the root of the copied tree is repointed too, not only
    // its children.
    EXPECT_EQ(p.targets[2].get(), &copy);
    EXPECT_EQ(p.marker.get(), copyChild.getComponent<Marker>());
    EXPECT_EQ(p.peer.get(), &childProbe);
    EXPECT_EQ(childProbe.target.get(), &copy);
    // Component references follow the same rule: this Marker sits on the outside object and is
    // therefore shared by original and copy.
    EXPECT_EQ(childProbe.marker.get(), outside.getComponent<Marker>());

    // The original still points at its own.
    Probe& o = at<Probe>("/Template");
    EXPECT_EQ(o.target.get(), &path("/Template/Child"));
    EXPECT_EQ(o.peer.get(), &at<Probe>("/Template/Child"));
}

// The source here came from a prefab, whose references were already resolved once at load; the
// copy must resolve them again to its own Mesh.
TEST_F(SceneLoaderInstantiate, aCopyOfAPrefabInstancePointsAtItsOwnInsides) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "template.json"));
    Object& copy = world.instantiate(path("/Coin"));
    Probe& p = *copy.getComponent<Probe>();
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(p.target.get(), copy.children()[0]);
    EXPECT_NE(p.target.get(), &path("/Coin/Mesh"));
}

TEST_F(SceneLoaderInstantiate, aCopyWakesBeforeTheCallReturns) {
    ASSERT_TRUE(SceneLoader::loadFile(world, "template.json"));
    // Drops the hooks of the load itself, leaving only those of the copy.
    sceneJournal().clear();
    world.instantiate(path("/Template"));
    // Parent before child, with awake and onEnable run together for each; no world.step is needed.
    EXPECT_EQ(sceneJournal(),
              (std::vector<std::string>{"tpl.awake", "tpl.onEnable", "child.awake", "child.onEnable"}));
}

}  // namespace
}  // namespace vt::test
