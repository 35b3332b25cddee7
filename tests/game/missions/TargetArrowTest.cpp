// The arrow over the player: it turns to the first kind of target that has a live one, follows
// the chain as targets go, and hides near a target or with nothing to drive for.
#include <gtest/gtest.h>

#include <cmath>

#include "MissionScene.hpp"
#include "game/missions/TargetArrow.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game::test {

// Stands in for a kind of target; the arrow knows kinds by name.
class Beacon : public vt::Behaviour {
    VT_TYPE(Beacon)
};
void Beacon::declare(vt::TypeDecl<Beacon>&) {}
VT_DEFINE_TYPE(Beacon)

class Finish : public vt::Behaviour {
    VT_TYPE(Finish)
};
void Finish::declare(vt::TypeDecl<Finish>&) {}
VT_DEFINE_TYPE(Finish)

namespace {

struct ArrowScene : MissionScene {
    TargetArrow* arrow = nullptr;
    vt::Object* drawn = nullptr;

    ArrowScene() {
        player.transform().setPosition({0, 0, 0});
        vt::Object& o = world.createObject("TargetArrow");
        drawn = &world.createObject("Arrow", &o);
        arrow = &o.addComponent<TargetArrow>();
        arrow->arrow = drawn->handle();
        arrow->targetTypes = {"Beacon", "Finish"};
    }
    template <class T>
    vt::Object& place(const char* name, vt::Vec3 at) {
        vt::Object& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<T>();
        return o;
    }
    // Degrees clockwise from +z of the arrow's heading on the ground.
    float heading() const {
        const vt::Vec3 f = arrow->transform().forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }
};

TEST(TargetArrow, pointsAtTheLiveTargetOfTheFirstKindThatHasOneAndFollowsTheChain) {
    ArrowScene s;
    vt::Object& gone = s.place<Beacon>("Gone", {-50, 0, 0});
    gone.setActive(false);  // a target not yet live is not pointed at
    vt::Object& live = s.place<Beacon>("Live", {40, 0, 40});
    s.place<Finish>("Finish", {0, 0, -60});
    s.frames(2);
    ASSERT_EQ(s.arrow->target(), &live);
    EXPECT_TRUE(s.drawn->activeSelf());
    EXPECT_NEAR(s.heading(), 45.0f, 0.5f);
    EXPECT_NEAR(s.arrow->transform().position().y, s.arrow->height, 1e-4f);

    // The live target goes: within a search interval the arrow takes the next kind.
    live.setActive(false);
    s.frames(20);
    EXPECT_EQ(s.arrow->target()->name(), "Finish");
    EXPECT_NEAR(std::fabs(s.heading()), 180.0f, 0.5f);

    // The arrow rides along with the player.
    s.player.transform().setPosition({10, 0, -30});
    s.frames(1);
    EXPECT_NEAR(s.arrow->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(s.arrow->transform().position().z, -30.0f, 1e-4f);
}

TEST(TargetArrow, hidesWithinReachOfItsTargetAndWithNothingToDriveFor) {
    struct Case {
        const char* what;
        float distance;  // from the player to the target, -1 for no target at all
        bool shown;
    };
    const Case cases[] = {{"far off", 30, true}, {"just beyond reach", 8.5f, true}, {"within reach", 7.5f, false},
                          {"nothing to drive for", -1, false}};
    for (const Case& c : cases) {
        ArrowScene s;
        if (c.distance >= 0) s.place<Finish>("Finish", {c.distance, 0, 0});
        s.frames(2);
        EXPECT_EQ(s.drawn->activeSelf(), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace game::test
