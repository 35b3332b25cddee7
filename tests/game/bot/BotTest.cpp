// The driving bot on real physics: it follows a route of checkpoints round its turns, keeps up a
// speed gate's speed, and backs out of a dead end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BotStep.hpp"
#include "game/Game.hpp"
#include "game/missions/CheckPointCollider.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/CheckPointHander.hpp"
#include "game/missions/Timer.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

namespace keys = game::keys;


// Receives the final checkpoint's message, in place of the gameplay controller.
class FinishProbe : public vt::Behaviour {
    VT_TYPE(FinishProbe)
public:
    // Negative until the message arrives. Only the first arrival is kept, so a repeated message
    // cannot move the finish time.
    double at = -1;
    void JeepGameCompleted() {
        if (at < 0) at = world().time().time;
    }
};
void FinishProbe::declare(vt::TypeDecl<FinishProbe>& d) { VT_METHOD(d, JeepGameCompleted); }
VT_DEFINE_TYPE(FinishProbe)

struct Track {
    // Declared first, as the members below create their objects in it while they are being
    // initialised.
    vt::World world;
    vt::VehicleController* car = nullptr;
    vt::Object& finish = world.createObject("GamePlayController");
    FinishProbe& probe = finish.addComponent<FinishProbe>();
    vt::Object& route = world.createObject("Route");
    std::vector<vt::Object*> cps;

    // Points are given at ground level and visited in order. A yaw of 0 faces the car along +z.
    explicit Track(const std::vector<vt::Vec3>& points, vt::Vec3 start = {0, 0.6f, 0}, float startYaw = 0) {
        world.service<vt::Settings>().set(keys::SelectedTask, 0);
        world.service<vt::Input>();
        world.createObject("Ground").addComponent<vt::PlaneCollider>();

        vt::Object& body = world.createObject("Car");
        body.setTag("Player");
        body.transform().setPositionAndRotation(start, vt::Quat::euler(0, startYaw, 0));
        auto& box = body.addComponent<vt::BoxCollider>();
        box.size = {1.8f, 0.6f, 4.2f};
        box.center = {0, 0.5f, 0};
        body.addComponent<vt::Rigidbody>().mass = 1200;
        car = &body.addComponent<vt::VehicleController>();

        vt::Object& hud = world.createObject("Hud");
        auto& timer = hud.addComponent<game::Timer>();
        timer.TimerText = &hud.addComponent<vt::Text>();
        auto& hander = route.addComponent<game::CheckPointHander>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            vt::Object& cp = world.createObject("CP" + std::to_string(i), &route);
            // Raised by 2 so that the trigger, 4 high and centred on the object, stands on the
            // ground.
            cp.transform().setPosition(points[i] + vt::Vec3(0, 2, 0));
            auto& trigger = cp.addComponent<vt::BoxCollider>();
            trigger.size = {12, 4, 4};
            trigger.setTrigger(true);
            cp.addComponent<vt::MeshRenderer>();
            vt::Object& tick = world.createObject("Tick", &cp);
            tick.addComponent<vt::AudioSource>().setPlayOnAwake(false);
            cps.push_back(&cp);
            hander.CheckPoints.push_back(&cp);
        }
        // Needs every checkpoint to exist already, because each controller is given the one after
        // it; the last gets none and is marked final.
        for (std::size_t i = 0; i < cps.size(); ++i) {
            auto& c = cps[i]->addComponent<game::CheckPointController>();
            c.NextCheckPoint = i + 1 < cps.size() ? cps[i + 1] : nullptr;
            // Far above the 120 of the longest run in these tests, so that the checkpoint time
            // does not decide a result.
            c.NextCPTime = 3600;
            c.isFinal = i + 1 == cps.size();
            c.CPH = &hander;
            c.gameplay = &finish;
            c.ChTimer = &timer;
            // Relies on the Tick object being the checkpoint's first child; a child created before
            // it would be picked up instead.
            c.Tick = cps[i]->transform().child(0)->getComponent<vt::AudioSource>();
            // Face each checkpoint along the road into it.
            const vt::Vec3 from = i == 0 ? start : points[i - 1];
            const vt::Vec3 d = points[i] - from;
            cps[i]->transform().setRotation(vt::Quat::euler(0, std::atan2(d.x, d.z) * vt::kRad2Deg, 0));
        }
    }

    // Runs the bot until the route completes or `seconds` pass; the scaled time it took.
    double runBot(double seconds, const std::function<void(const game::Bot&)>& eachFrame = {}) {
        // The bot lives only for this call, so a test that wants to know what it did has to watch
        // through `eachFrame`.
        game::Bot bot(world);
        while (probe.at < 0 && world.time().time < seconds) {
            bot.beforeFrame();
            // Called after the bot has decided and before the world moves, so it sees the choice
            // made for this frame. An empty function is skipped.
            if (eachFrame) eachFrame(bot);
            world.step(kFrame);
        }
        // Still -1 when the time ran out, which is why the tests take a result above 0 as a
        // finished route.
        return probe.at;
    }
    int reached() const { return route.getComponent<game::CheckPointHander>()->currentTargetCount; }
};

TEST(Bot, drivesARouteWithSharpTurnsToTheFinalCheckpoint) {
    // A lap of straights and corners of 90 degrees and more, some of them hairpins.
    Track t({{0, 0, 120}, {80, 0, 140}, {100, 0, 40}, {180, 0, 0}, {180, 0, 160}, {60, 0, 240}, {-40, 0, 200}});
    const double took = t.runBot(120);
    EXPECT_GT(took, 0) << "reached " << t.reached() << " of 7";
    EXPECT_EQ(t.reached(), 7);
}

TEST(Bot, startsFacingAwayAndStillGetsRound) {
    // Both points lie at negative z while the car faces +z, so the first checkpoint starts
    // directly behind it.
    Track t({{0, 0, -80}, {60, 0, -120}}, {0, 0.6f, 0}, 0);
    EXPECT_GT(t.runBot(60), 0) << "reached " << t.reached();
}

TEST(Bot, keepsUpTheSpeedThatAGateOnTheWayAsksFor) {
    Track t({{0, 0, 300}, {0, 0, 420}});
    vt::Object& gate = t.world.createObject("SpeedGate");
    // On the straight to the first checkpoint at 300, which leaves the car 250 m to build up
    // speed.
    gate.transform().setPosition({0, 2, 250});
    auto& trigger = gate.addComponent<vt::BoxCollider>();
    trigger.size = {12, 4, 2};
    trigger.setTrigger(true);
    gate.addComponent<vt::AudioSource>().setPlayOnAwake(false);
    gate.addComponent<game::CheckPointCollider>();
    // The handle turns false when the gate is destroyed. The gate is not one of the route's
    // checkpoints, so finishing the route says nothing about it and it needs its own check.
    vt::Handle<vt::Object> alive = &gate;
    EXPECT_GT(t.runBot(60), 0);
    EXPECT_FALSE(alive) << "the gate was passed below 100 km/h";
}

TEST(Bot, backsOutWhenABlockStopsItHeadOn) {
    // A block across the straight line to the checkpoint, right in front of the car.
    Track t({{0, 0, 40}});
    vt::Object& block = t.world.createObject("Block");
    // The block is 1 deep, so its near face is at z = 4. The front of the car's box is at 2.1,
    // leaving 1.9 m, and the block reaches 3 m to either side of the line.
    block.transform().setPosition({0, 2, 4.5f});
    block.addComponent<vt::BoxCollider>().size = {6, 4, 1};
    bool backedOut = false;
    // Reversing is a passing state, so it is latched: one frame of it is enough to keep
    // `backedOut` true. The route must still be finished, so backing out alone does not pass.
    EXPECT_GT(t.runBot(60, [&](const game::Bot& bot) { backedOut = backedOut || bot.reversing(); }), 0);
    EXPECT_TRUE(backedOut);
}

}  // namespace
