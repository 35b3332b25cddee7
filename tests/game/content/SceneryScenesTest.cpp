// The levels' moving and reacting scenery as a driver meets it: each piece, placed beside the
// driving lines, is seen doing its thing while the bot plays the level through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ContentSupport.hpp"
#include "game/Game.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/render/Animator.hpp"
#include "platform/settings/Settings.hpp"

namespace content::test {
namespace {

vt::Object* at(vt::World& w, const std::string& path) { return w.findPath(path); }

// A missing object or one without an Animator counts as not animating, so a wrong path ends as a
// piece never seen, not as a null dereference.
bool animating(vt::World& w, const std::string& path) {
    vt::Object* o = at(w, path);
    auto* a = o ? o->getComponent<vt::Animator>() : nullptr;
    return a && a->isActiveAndEnabled();
}

struct Case {
    int level;
    const char* what;
    // Called after each step; the drive stops at the first true, so the condition needs to hold
    // for one frame only.
    std::function<bool(vt::World&)> seen;  // looked at every frame of the drive
};

// The first frame's value of something, to see it change later.
struct Start {
    bool set = false;
    float value = 0;
    // The first call stores the baseline and returns false. Later calls compare with that first
    // value, not the previous frame's, so slow movement adds up: from 2 with a threshold of 3, 4.9
    // is not enough and 5.1 is.
    bool changedBy(float now, float by) {
        if (!set) {
            set = true;
            value = now;
            return false;
        }
        return std::fabs(now - value) > by;
    }
};

TEST(SceneryScenes, eachPieceIsSeenAtWorkWhileTheBotPlaysItsLevel) {
    const std::string L = "/Levels/Level";
    // The cases capture these by reference, and one case uses each. A second case sharing one
    // would be measured against a value from another level.
    Start hook, lamp;
    const Case cases[] = {
        {15, "the scrapyard press crushes its car a stage",
         [&](vt::World& w) {
             vt::Object* whole = at(w, L + "15/Props/Crusher/Car1");
             return whole && !whole->activeSelf();
         }},
        {15, "the wrecking ball starts swinging", [&](vt::World& w) { return animating(w, L + "15/Props/WreckingBall/Crane/Pivot"); }},
        {11, "the fans by the main stand cheer",
         [&](vt::World& w) {
             vt::Object* fans = at(w, L + "11/Props/Crowd/Fans");
             // A running Animator alone is not enough: the fans must also be lifted more than 0.2
             // from their parent's origin.
             return animating(w, L + "11/Props/Crowd/Fans") && fans->transform().localPosition().y > 0.2f;
         }},
        {16, "the jump off the pier cuts away in slow motion",
         [&](vt::World& w) {
             vt::Object* cam = at(w, L + "16/Bay/JumpCamera/CutAwayCamera");
             return cam && cam->activeInHierarchy() && w.time().timeScale < 0.6f;
         }},
        {6, "the police station's camera turns to the car",
         [&](vt::World& w) {
             vt::Object* head = at(w, L + "6/Props/StationCamera/Head");
             vt::Object* car = w.findWithTag("Player");
             if (!head || !car) return false;
             const vt::Vec3 to = (car->transform().position() - head->transform().position()).normalized();
             // Both vectors have unit length, so a dot product above 0.99 means the head points
             // within about 8 degrees of the car. The 12 second floor keeps a chance alignment
             // early in the level from counting.
             return vt::dot(head->transform().forward(), to) > 0.99f && w.time().time > 12;
         }},
        {7, "the gantry hook lifts its crate",
         [&](vt::World& w) {
             vt::Object* o = at(w, L + "7/Props/Gantry/Hook");
             // The null check comes first, so the baseline is taken only from a hook that exists.
             return o && hook.changedBy(o->transform().localPosition().y, 3.0f);
         }},
        {10, "the lighthouse beam sweeps round",
         [&](vt::World& w) {
             vt::Object* o = at(w, L + "10/Props/LighthouseLamp/Beam");
             return o && lamp.changedBy(o->transform().forward().x, 0.5f);
         }},
        {19, "the square's tyre sign and finish board come on",
         [&](vt::World& w) {
             vt::Object* o = at(w, L + "19/Props/Scenery");
             return o && o->activeInHierarchy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ": " + c.what);
        auto session = makeSession();
        vt::World& world = session->world();
        world.service<vt::Settings>().set(game::keys::SelectedTask, c.level);
        world.service<vt::Settings>().set(game::keys::SelectedBus, 0);
        LogWatch log;
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        game::Bot bot(world);
        auto* gp = world.findFirst<game::TruckGamePlay>();
        ASSERT_NE(gp, nullptr);
        bool seen = false;
        // 36000 frames are ten minutes at 60 frames a second, a cap for a drive that neither ends
        // nor shows the piece. The look comes after the step, so a piece seen in the frame that
        // ends the level still counts.
        for (int frame = 0; frame < 36000 && !gp->levelOver() && !seen; ++frame) {
            bot.beforeFrame();
            world.step(kFrame);
            seen = c.seen(world);
        }
        EXPECT_TRUE(seen);
        EXPECT_TRUE(log.problems().empty()) << log.joined();
    }
}

}  // namespace
}  // namespace content::test
