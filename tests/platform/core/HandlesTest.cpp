// Handles read empty once their target is gone; instantiate re-points references inside the copy.
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/core/World.hpp"

namespace {

using vt::test::Recorder;

// Follows handles through the end of what they point at, then references through a copy. A handle
// reads empty after the step that carries out a destroy, and after its world ends, whatever is
// created later. The instantiate tests copy a small tree and check which references moved to the
// copy, where it lands and which flags it keeps.
TEST(Handles, emptyAfterDestroyEvenWhenTheSlotIsReused) {
    vt::World world;
    vt::Object& a = world.createObject("A");
    vt::Handle<vt::Object> h = &a;
    world.destroy(a);
    world.step(0.02);
    EXPECT_FALSE(h);
    vt::Object& b = world.createObject("B");  // takes the freed slot
    EXPECT_FALSE(h);
    EXPECT_EQ(vt::Handle<vt::Object>(&b).get(), &b);
}

TEST(Handles, aHandleCarriesItsWorld) {
    vt::Handle<vt::Object> h;
    {
        vt::World first;
        h = &first.createObject("A");
        EXPECT_TRUE(h);
    }
    vt::World second;
    // The first object of its world, just as the old target was, so a handle that went by slot
    // alone could take it for its own.
    second.createObject("A");
    EXPECT_FALSE(h) << "a handle of a finished world never reaches into a new one";
}

TEST(Instantiate, repointsReferencesInsideTheCopyAndKeepsThoseOutside) {
    vt::World world;
    vt::Object& outside = world.createObject("Outside");
    vt::Object& root = world.createObject("Root");
    vt::Object& inner = world.createObject("Inner", &root);
    auto& r = inner.addComponent<Recorder>();
    r.label = "inner";
    r.spawnOnUpdate = &root;  // points inside the tree
    auto& r2 = root.addComponent<Recorder>();
    r2.spawnOnUpdate = &outside;  // points outside the tree
    root.transform().setPosition({1, 2, 3});

    // The position and rotation given here replace the original's, so the copy's x is 10 and not
    // 1.
    vt::Object& copy = world.instantiate(root, vt::Vec3{10, 0, 0}, vt::Quat::euler(0, 90, 0));
    EXPECT_EQ(copy.name(), "Root(Clone)");
    ASSERT_EQ(copy.children().size(), 1u);
    auto* cr = copy.children()[0]->getComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->label, "inner");
    // The original pointed from the inner object up to its own root, so the copy's inner object
    // must point to the copy's root.
    EXPECT_EQ(cr->spawnOnUpdate.get(), &copy);
    EXPECT_EQ(copy.getComponent<Recorder>()->spawnOnUpdate.get(), &outside);
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Instantiate, underAParentAndKeepingTheOriginalsInactiveFlag) {
    vt::World world;
    vt::Object& parent = world.createObject("Parent");
    parent.transform().setPosition({5, 0, 0});
    vt::Object& original = world.createObject("Thing");
    original.setActive(false);
    vt::Object& copy = world.instantiate(original, vt::Vec3{6, 0, 0}, vt::Quat{}, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_FALSE(copy.activeSelf());
    // The position asked for is in world space: 6 less the parent's 5 leaves 1.
    EXPECT_NEAR(copy.transform().localPosition().x, 1.0f, 1e-5f);
}

}  // namespace
