// Map markers: the edge marker follows its target and stands in for it when it is far away.
#include <gtest/gtest.h>

#include <string>

#include "game/missions/MapPoint.hpp"
#include "game/missions/MidPoint.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

using game::MapPoint;
using game::MidPoint;
using vt::Vec3;

constexpr double kFrame = 1.0 / 60;

// The world is declared first because every reference below it is bound to an object that world
// creates, and members are initialised in declaration order. The marker is a child of the target,
// so it follows the target and goes on and off with it.
struct MarkerScene {
    vt::World world;
    vt::Object& player = world.createObject("Player");
    vt::Object& target = world.createObject("Target");
    vt::Object& marker = world.createObject("MapMarker", &target);
    vt::Object& edgeTemplate = world.createObject("EdgeMarker");
    MapPoint* mapPoint = nullptr;

    // No frame runs in here, so a test can still move objects before MapPoint first acts. Without
    // tagPlayer the player object exists but cannot be found by its tag.
    explicit MarkerScene(bool withTemplate = true, bool tagPlayer = true) {
        if (tagPlayer) player.setTag("Player");
        marker.addComponent<vt::SpriteRenderer>();
        edgeTemplate.addComponent<vt::SpriteRenderer>();
        edgeTemplate.addComponent<MidPoint>();
        // Templates sit switched off in the scene; only their copies show.
        edgeTemplate.setActive(false);
        mapPoint = &marker.addComponent<MapPoint>();
        if (withTemplate) mapPoint->MapPointMidPoint = &edgeTemplate;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Null until a frame has run with a template set. mid() and edgeShown() dereference it
    // unchecked, so call frames() before either of them.
    vt::Object* edge() const { return mapPoint->MapPointMidPointInstance.get(); }
    MidPoint& mid() const { return *edge()->getComponent<MidPoint>(); }
    bool edgeShown() const { return edge()->getComponent<vt::SpriteRenderer>()->enabled(); }
    bool targetShown() const { return marker.getComponent<vt::SpriteRenderer>()->enabled(); }
};

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return vt::distance(a, b) <= eps; }

// The third argument is a length in world units, not a fraction of the way. From the origin
// towards {3, 4, 0} a length of 5 lands exactly on the target, because that vector is 5 long.
TEST(LerpByDistance, walksTheGivenDistanceTowardsTheTarget) {
    struct Case {
        Vec3 a, b;
        float x;
        Vec3 expected;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{1, 2, 3}, {1, 2, 13}, 250, {1, 2, 253}},  // overshoots a near target
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
        {{5, 5, 5}, {5, 5, 5}, 250, {5, 5, 5}},     // no direction: stays at a
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(MidPoint::LerpByDistance(c.a, c.b, c.x), c.expected))
            << c.x << " from (" << c.a.x << "," << c.a.y << "," << c.a.z << ")";
}

TEST(MapPoint, makesOneShownCopyOfItsTemplateWiredToItselfAndThePlayer) {
    MarkerScene s;
    s.edgeTemplate.transform().setPosition({7, 0, 9});
    s.frames(1);
    ASSERT_NE(s.edge(), nullptr);
    EXPECT_NE(s.edge(), &s.edgeTemplate);
    EXPECT_TRUE(s.edge()->activeInHierarchy());
    EXPECT_EQ(s.edge()->parent(), nullptr);  // at the top of the scene
    EXPECT_EQ(s.mid().MapPoint.get(), &s.marker);
    EXPECT_EQ(s.mid().Player.get(), &s.player);
    EXPECT_FALSE(s.edgeTemplate.activeSelf());
    // Further frames must not make more copies. The template carries a MidPoint too, so a count of
    // one also shows that the search passes over switched-off objects.
    s.frames(3);
    EXPECT_EQ(s.world.findAll<MidPoint>().size(), 1u);
}

TEST(MapPoint, edgeMarkerGoesOffAndOnWithItsTargetAndOffWhenTheTargetGoes) {
    MarkerScene s;
    s.frames(1);
    // Held separately because edge() reads through mapPoint, which sits on the marker beneath the
    // target destroyed below.
    vt::Handle<vt::Object> edge = s.edge();
    s.target.setActive(false);
    // No frame runs between the switch and this check, so the edge marker has to react within the
    // setActive call itself.
    EXPECT_FALSE(edge->activeSelf());
    s.target.setActive(true);
    EXPECT_TRUE(edge->activeSelf());
    s.world.destroy(s.target);
    s.frames(1);
    // The edge marker has no parent, so it outlives the target and has to be switched off instead.
    ASSERT_TRUE(edge);
    EXPECT_FALSE(edge->activeSelf());
}

TEST(MapPoint, withoutATemplateMakesNothing) {
    MarkerScene s(/*withTemplate*/ false);
    s.frames(2);
    EXPECT_FALSE(s.mapPoint->MapPointMidPointInstance);
    EXPECT_TRUE(s.world.findAll<MidPoint>().empty());
}

struct DistanceCase {
    const char* what;
    Vec3 target;
    bool edgeShown;
    // Checked even in the cases where the edge marker is hidden, since its position is kept up to
    // date either way.
    Vec3 edgeAt;
};

class EdgeMarkerDistance : public ::testing::TestWithParam<DistanceCase> {};

// The two markers are exclusive: exactly one of the pair is drawn in each case.
TEST_P(EdgeMarkerDistance, showsTheEdgeMarkerOnlyWhenTheTargetIsOutOfReach) {
    const DistanceCase& c = GetParam();
    MarkerScene s;
    s.player.transform().setPosition({10, 0, 20});
    s.target.transform().setPosition(c.target);
    s.frames(2);
    EXPECT_EQ(s.edgeShown(), c.edgeShown) << c.what;
    EXPECT_EQ(s.targetShown(), !c.edgeShown) << c.what;
    EXPECT_TRUE(near(s.edge()->transform().position(), c.edgeAt)) << c.what;
}

// The player stands at {10, 0, 20}. A target at x 260 is 250 away and already counts as far, while
// x 259 is 249 away and does not. For the target at z 1020 the edge marker stops 250 along the
// line, at z 20 + 250 = 270, and is lifted to height 15. With no direction to follow it stays
// above the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeMarkerDistance,
    ::testing::Values(
        DistanceCase{"exactly Distance away", {260, 0, 20}, true, {260, 15, 20}},
        DistanceCase{"one unit closer", {259, 0, 20}, false, {260, 15, 20}},
        DistanceCase{"far away", {10, 0, 1020}, true, {10, 15, 270}},
        DistanceCase{"player on the target", {10, 0, 20}, false, {10, 15, 20}}),
    [](const auto& info) {
        // Test names may not contain spaces, so "far away" becomes "faraway".
        std::string n;
        for (const char* p = info.param.what; *p; ++p)
            if (*p != ' ') n += *p;
        return n;
    });

TEST(MidPoint, followsThePlayerAndTheTargetAsTheyMove) {
    MarkerScene s;
    s.target.transform().setPosition({0, 0, 1000});
    s.frames(2);
    EXPECT_TRUE(s.edgeShown());
    // This leaves 200 between player and target, under the 250 limit. The hidden edge marker still
    // moves, to z 800 + 250 = 1050, which is past the target.
    s.player.transform().setPosition({0, 0, 800});
    s.frames(1);
    EXPECT_FALSE(s.edgeShown());
    EXPECT_TRUE(s.targetShown());
    EXPECT_TRUE(near(s.edge()->transform().position(), {0, 15, 1050}));
}

TEST(MidPoint, findsAPlayerThatAppearsLater) {
    MarkerScene s(/*withTemplate*/ true, /*tagPlayer*/ false);
    s.target.transform().setPosition({0, 0, 1000});
    s.frames(2);
    EXPECT_FALSE(s.mid().Player);
    // Kept so that the later checks can tell a real move from a marker that already stood in the
    // right place.
    const Vec3 before = s.edge()->transform().position();
    s.player.setTag("Player");
    // One frame has to be enough both to find the newly tagged player and to place the marker from
    // it.
    s.frames(1);
    EXPECT_EQ(s.mid().Player.get(), &s.player);
    EXPECT_FALSE(near(s.edge()->transform().position(), before));
    EXPECT_TRUE(near(s.edge()->transform().position(), {0, 15, 250}));
}

}  // namespace
