// Breakable objects and glass: when a blow breaks them, what the break does, and what a glass
// breaker loses going through a pane.
#include <gtest/gtest.h>

#include <string>

#include "MissionScene.hpp"
#include "game/missions/BreakGlass.hpp"
#include "game/missions/Broken.hpp"
#include "game/missions/GlassBreaker.hpp"
#include "game/missions/ShardFade.hpp"
#include "game/missions/destruction.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game::test {
namespace {

// Checks what breaks walls, panes and a vase, and what is left afterwards. This helper builds a
// contact by hand, so the tests can call onCollisionEnter with an exact speed and source; two
// others drive a body in under physics to show that real contacts lead to the same result.
// WallScene holds a wall with hidden bricks, GlassScene a pane with switched-off templates that
// are copied when it breaks. Each scene steps one frame in its constructor so its components have
// started before a blow lands.
vt::Collision blowFrom(vt::Object& other, vt::Vec3 relativeVelocity) {
    vt::Collision c;
    c.gameObject = &other;
    c.collider = other.getComponent<vt::Collider>();
    c.rigidbody = other.getComponent<vt::Rigidbody>();
    c.relativeVelocity = relativeVelocity;
    return c;
}

// A wall standing on the ground: its model, a break effect and three bricks.
struct WallScene {
    vt::World world;
    vt::Object& ground = world.createObject("Ground");
    vt::Object& wall = world.createObject("Wall");
    vt::Object& model = world.createObject("Model", &wall);
    vt::Object& fx = world.createObject("FX", &wall);
    vt::Object& car = world.createObject("Car");
    vt::Object& rock = world.createObject("Rock");
    destruction* d = nullptr;
    std::vector<vt::Object*> bricks;

    WallScene() {
        ground.addComponent<vt::PlaneCollider>();
        // The box is 2 high and centred 1 above its object, so its lower edge is at 0.01, just
        // clear of the ground, and the wall does not begin in contact with it.
        wall.transform().setPosition({0, 0.01f, 0});
        wall.addComponent<vt::MeshRenderer>();
        wall.addComponent<vt::BoxCollider>().setSize({3, 2, 0.5f});
        wall.getComponent<vt::BoxCollider>()->center = {0, 1, 0};
        wall.addComponent<vt::Rigidbody>().mass = 200;
        d = &wall.addComponent<destruction>();
        for (int i = 0; i < 3; ++i) {
            vt::Object& b = world.createObject("Brick" + std::to_string(i), &wall);
            // Bricks stand at x = -1, 0 and 1 and are 0.9 wide. The gaps of 0.1 keep them from
            // pushing one another apart when they are switched on.
            b.transform().setLocalPosition({-1.0f + i, 1, 0});
            b.transform().setLocalScale({0.9f, 0.9f, 0.5f});
            b.addComponent<vt::BoxCollider>();
            b.addComponent<vt::Rigidbody>().mass = 2;
            b.setActive(false);
            d->Chunks.emplace_back(&b);
            bricks.push_back(&b);
        }
        d->HidingObjs.emplace_back(&model);
        d->FX = &fx;
        fx.setActive(false);
        // Set to the opposite of what an intact wall should show, so that the component's own
        // start has to switch the model on.
        model.setActive(false);
        for (vt::Object* o : {&car, &rock}) {
            o->transform().setPosition({0, 50, -200});
            o->addComponent<vt::BoxCollider>();
            auto& body = o->addComponent<vt::Rigidbody>();
            // Without gravity and kinematic, both bodies stay parked far from the wall and serve
            // only as the source named in a blow.
            body.setUseGravity(false);
            body.setKinematic(true);
        }
        // Apart from the name, the tag is all that sets the car apart from the rock, so any
        // difference in outcome comes from it.
        car.setTag("Player");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

TEST(destruction, startsIntactWithItsHidingObjectsShownAndItsBricksAway) {
    WallScene s;
    EXPECT_TRUE(s.model.activeSelf());
    EXPECT_FALSE(s.d->broken());
    for (vt::Object* b : s.bricks) EXPECT_FALSE(b->activeSelf());
}

// Two separate rules are tabled. A blow from the player goes by health alone: at 100 even speed 80
// fails, at 1 a speed of 0.1 is enough. A blow from another body goes by speed alone and must
// exceed the strength of 5: 5.0 holds, 5.01 breaks, and low health does not help it.
struct BlowCase {
    const char* what;
    bool byPlayer;
    int health;
    float speed;
    bool breaks;
};

class Blows : public ::testing::TestWithParam<BlowCase> {};

TEST_P(Blows, breakTheObjectOnlyAsTheirSourceAndSpeedAllow) {
    const BlowCase c = GetParam();
    WallScene s;
    s.d->Health = c.health;
    vt::LogCapture log;
    s.d->onCollisionEnter(blowFrom(c.byPlayer ? s.car : s.rock, {0, 0, c.speed}));
    EXPECT_EQ(s.d->broken(), c.breaks) << c.what;
    // The player's contact is logged once whether or not it breaks the wall; other bodies log
    // nothing.
    EXPECT_EQ(log.count("collied"), c.byPlayer ? 1u : 0u) << c.what;
}

// GoogleTest accepts only letters, digits and underscores in these names, so cases are named by
// index and the sentence in `what` appears in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blows,
    ::testing::Values(BlowCase{"the player at 100 health, however fast, only logs", true, 100, 80.0f, false},
                      BlowCase{"the player at 100 health, slowly", true, 100, 0.5f, false},
                      BlowCase{"the player at 1 health, even slowly", true, 1, 0.1f, true},
                      BlowCase{"another body at exactly the strength holds", false, 100, 5.0f, false},
                      BlowCase{"another body just over the strength", false, 100, 5.01f, true},
                      BlowCase{"another body slowly, even at 1 health", false, 1, 1.0f, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(destruction, aBreakHidesTheWallSwitchesOnItsEffectAndSetsItsBricksFlying) {
    WallScene s;
    s.d->ExplosionForce = 400;
    s.d->Crushing();
    EXPECT_FALSE(s.model.activeSelf());
    EXPECT_TRUE(s.fx.activeSelf());
    EXPECT_FALSE(s.wall.getComponent<vt::MeshRenderer>()->enabled());
    EXPECT_FALSE(s.wall.getComponent<vt::BoxCollider>()->enabled());
    // With its collider off, the wall would drop through the ground if its body were still moved
    // by gravity.
    EXPECT_TRUE(s.wall.getComponent<vt::Rigidbody>()->isKinematic);
    s.frames(2);
    for (vt::Object* b : s.bricks) {
        ASSERT_TRUE(b->activeSelf());
        // Pushed along its backward axis (the bricks face +z, so towards -z).
        EXPECT_LT(b->getComponent<vt::Rigidbody>()->velocity().z, -1.0f) << b->name();
    }
}

TEST(destruction, aBrokenWallGoesWithItsBricksAfterItsTimeAndKeepsWhenToldTo) {
    for (bool destroyAfter : {true, false}) {
        SCOPED_TRACE(destroyAfter ? "removed after its time" : "kept");
        WallScene s;
        s.d->time = 2;
        s.d->DestroyAftertime = destroyAfter;
        // Handles to the wall and to one brick, since both must be asked about after they may have
        // been destroyed. The brick is a child and shares the wall's fate.
        vt::Handle<vt::Object> wall = &s.wall, brick = s.bricks[0];
        s.d->Crushing();
        // Frame counts are cut to whole numbers, so the stops are at roughly 1.9 and 2.2 s, either
        // side of the 2 s set above.
        s.frames(int(1.9 / kFrame));
        EXPECT_TRUE(wall);
        s.frames(int(0.3 / kFrame));
        EXPECT_EQ(bool(wall), !destroyAfter);
        EXPECT_EQ(bool(brick), !destroyAfter);
    }
}

TEST(destruction, aSecondBlowAfterTheBreakAddsNothing) {
    WallScene s;
    s.d->Health = 1;
    s.d->onCollisionEnter(blowFrom(s.car, {0, 0, 20}));
    s.frames(2);
    // The speed after the first push is kept for comparison. A second push would show as a jump
    // along z, while the margin of 1 leaves room for contacts between the bricks in a single
    // frame.
    const vt::Vec3 v = s.bricks[1]->getComponent<vt::Rigidbody>()->velocity();
    s.d->Crushing();
    s.frames(1);
    EXPECT_LT(s.bricks[1]->getComponent<vt::Rigidbody>()->velocity().z, v.z + 1.0f);
    EXPECT_GT(s.bricks[1]->getComponent<vt::Rigidbody>()->velocity().z, v.z - 1.0f);
}

TEST(destruction, theCarDrivingIntoAWallAtOneHealthBreaksItUnderPhysics) {
    WallScene s;
    s.d->Health = 1;
    auto* body = s.car.getComponent<vt::Rigidbody>();
    s.car.transform().setPosition({0, 1, -6});
    // Released from its parked state so that physics moves it. Gravity stays off, so it flies
    // level at the wall's mid-height.
    body->setKinematic(false);
    body->mass = 1200;
    body->setVelocity({0, 0, 15});
    // Stops at the break or after 60 frames, so a wall that holds fails the check below and does
    // not hang the test.
    for (int i = 0; i < 60 && !s.d->broken(); ++i) s.frames(1);
    EXPECT_TRUE(s.d->broken());
    s.frames(30);
    EXPECT_GT(s.car.transform().position().z, 2.0f) << "the car goes on through the broken wall";
}

// A glass pane with two broken-pane templates, a sound emitter template and a breaker body.
struct GlassScene {
    vt::World world;
    vt::Object& ground = world.createObject("Ground");
    vt::Object& pane = world.createObject("Pane");
    vt::Object& shardsA = world.createObject("ShardsA");
    vt::Object& shardsB = world.createObject("ShardsB");
    vt::Object& sound = world.createObject("BreakSound");
    vt::Object& breakerObject = world.createObject("Car");
    BreakGlass* glass = nullptr;
    GlassBreaker* breaker = nullptr;
    vt::Rigidbody* breakerBody = nullptr;

    GlassScene() {
        ground.addComponent<vt::PlaneCollider>();
        // A pane 3 high centred at 2 reaches from 0.5 to 3.5, clear of the ground.
        pane.transform().setPosition({0, 2, 0});
        pane.addComponent<vt::BoxCollider>().setSize({3, 3, 0.1f});
        glass = &pane.addComponent<BreakGlass>();
        for (vt::Object* t : {&shardsA, &shardsB}) {
            t->addComponent<ShardFade>();
            for (int i = 0; i < 4; ++i) {
                vt::Object& shard = world.createObject("Shard" + std::to_string(i), t);
                // Shards stand at x = -1.2, -0.4, 0.4 and 1.2 and are 0.6 wide, which leaves 0.2
                // between them so the copies do not start out overlapping.
                shard.transform().setLocalPosition({-1.2f + 0.8f * i, 0, 0});
                shard.transform().setLocalScale({0.6f, 0.6f, 0.05f});
                shard.addComponent<vt::MeshRenderer>();
                shard.addComponent<vt::BoxCollider>();
                shard.addComponent<vt::Rigidbody>();
            }
            t->setActive(false);
            glass->BrokenGlassGO.emplace_back(t);
        }
        sound.addComponent<vt::AudioSource>();
        sound.setActive(false);
        glass->SoundEmitter = &sound;
        glass->ShardMaterial = vt::MaterialRef("Shard");
        breakerObject.transform().setPosition({0, 2, -20});
        breakerObject.addComponent<vt::BoxCollider>();
        breakerBody = &breakerObject.addComponent<vt::Rigidbody>();
        breakerBody->setUseGravity(false);
        // With a mass of 1 the impulse, speed times mass, has the same number as the speed; cases
        // that need another impulse change the mass.
        breakerBody->mass = 1;
        breaker = &breakerObject.addComponent<GlassBreaker>();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // The breaker at `velocity` for a step, then a contact with the pane at `speed`.
    void meet(vt::Vec3 velocity, float speed) {
        // The body's own velocity and the contact speed are separate inputs. That lets a case test
        // a slow contact while the loss is still measured from a full 10.
        breakerBody->setVelocity(velocity);
        frames(1);
        breaker->onCollisionEnter(blowFrom(pane, {0, 0, -speed}));
    }
    // The pane is gone once it has broken: its copy is found by the template's name.
    vt::Object* brokenCopy() {
        vt::Object* a = world.find("ShardsA(Clone)");
        return a ? a : world.find("ShardsB(Clone)");
    }
};

// Both thresholds are 2 and include the exact value. By speed, 2.0 breaks and 1.99 holds. By
// impulse, 1.0 * 2.5 = 2.5 and 1.0 * 2.0 = 2 break, while 1.0 * 1.5 = 1.5 holds. `jkl` is the text
// logged when the impulse, and not the speed, broke the pane. The mass of 1000 shows that a huge
// impulse counts for nothing while its switch is off.
struct PaneCase {
    const char* what;
    float speed;
    bool byVelocity, byImpulse;
    float mass;
    bool breaks;
    bool jkl;
};

class PaneBlows : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PaneBlows, breakThePaneByVelocityOrImpulseAndAlwaysCostFortyPercent) {
    const PaneCase c = GetParam();
    GlassScene s;
    s.glass->BreakByVelocity = c.byVelocity;
    s.glass->BreakByImpulse = c.byImpulse;
    s.breakerBody->mass = c.mass;
    vt::LogCapture log;
    s.meet({0, 0, 10}, c.speed);
    EXPECT_EQ(s.glass->breaking(), c.breaks) << c.what;
    EXPECT_EQ(log.contains("jkl"), c.jkl) << c.what;
    // The breaker keeps 60 percent, 10 * 0.6 = 6, even when the pane holds.
    EXPECT_NEAR(s.breakerBody->velocity().z, 6.0f, 1e-3f) << c.what;
    EXPECT_EQ(s.breaker->g.get(), s.glass);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaneBlows,
    ::testing::Values(PaneCase{"exactly the break velocity breaks", 2.0f, true, false, 1, true, false},
                      PaneCase{"just under it does not", 1.99f, true, false, 1000, false, false},
                      PaneCase{"too slow, but the impulse suffices", 1.0f, true, true, 2.5f, true, true},
                      PaneCase{"exactly the break impulse breaks", 1.0f, false, true, 2.0f, true, true},
                      PaneCase{"too slow and too light", 1.0f, true, true, 1.5f, false, false},
                      PaneCase{"fast, but breaking by velocity is off", 30.0f, false, false, 1, false, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(GlassBreaker, contactWithAnythingButAPaneChangesNothing) {
    GlassScene s;
    vt::Object& wall = s.world.createObject("Wall");
    wall.addComponent<vt::BoxCollider>();
    s.breakerBody->setVelocity({0, 0, 10});
    s.frames(1);
    // The wall carries no BreakGlass, so the breaker takes it for no pane: no speed is lost and
    // `g` stays empty.
    s.breaker->onCollisionEnter(blowFrom(wall, {0, 0, -10}));
    EXPECT_NEAR(s.breakerBody->velocity().z, 10.0f, 1e-3f);
    EXPECT_FALSE(s.breaker->g);
}

TEST(BreakGlass, thePaneGivesWayAtOnceAndIsReplacedByABrokenCopyWhoseShardsFall) {
    GlassScene s;
    vt::Handle<vt::Object> pane = &s.pane;
    s.glass->BreakIt();
    // The collider goes in the same call, before the pane itself does. Otherwise a body driving in
    // would still be stopped during the short time until the pane is removed.
    EXPECT_FALSE(s.pane.getComponent<vt::BoxCollider>()->enabled()) << "a breaking pane stops nothing";
    // The pane is still there at about 0.05 s and has been replaced by about 0.15 s.
    s.frames(int(0.05 / kFrame));
    EXPECT_TRUE(pane);
    s.frames(int(0.1 / kFrame));
    EXPECT_FALSE(pane);
    vt::Object* copy = s.brokenCopy();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_LT(vt::distance(copy->transform().position(), {0, 2, 0}), 1e-4f);
    ASSERT_EQ(copy->children().size(), 4u);
    for (vt::Object* shard : copy->children()) {
        // The template's shards were given neither this mass nor this material, so both come from
        // the pane when it makes the copy.
        EXPECT_EQ(shard->getComponent<vt::Rigidbody>()->mass, 0.5f);
        EXPECT_EQ(shard->getComponent<vt::MeshRenderer>()->material.name, "Shard");
    }
    const float before = copy->children().front()->transform().position().y;
    s.frames(30);
    EXPECT_LT(copy->children().front()->transform().position().y, before - 0.5f);
    EXPECT_FALSE(s.shardsA.activeSelf() || s.shardsB.activeSelf()) << "the templates stay switched off";
}

// A lifetime above zero makes the shards shrink and the copy go when it ends. Zero means no end:
// the copy stays and its shards keep their size.
TEST(BreakGlass, theBrokenCopyFadesAndGoesAfterItsLifetimeUnlessTheLifetimeIsZero) {
    for (float lifetime : {3.0f, 0.0f}) {
        SCOPED_TRACE("shards lifetime " + std::to_string(lifetime));
        GlassScene s;
        s.glass->ShardsLifetime = lifetime;
        s.glass->BreakIt();
        // Long enough for the pane to have been replaced, so the copy can be found by name.
        s.frames(int(0.2 / kFrame));
        vt::Handle<vt::Object> copy = s.brokenCopy();
        ASSERT_TRUE(copy);
        const vt::Vec3 size = copy->children().front()->transform().localScale();
        // About 2.7 s after the break, shortly before a lifetime of 3 runs out: the copy must
        // still exist, with its shards already smaller.
        s.frames(int(2.5 / kFrame));
        ASSERT_TRUE(copy);
        if (lifetime > 0) {
            EXPECT_LT(copy->children().front()->transform().localScale().x, size.x);
        }
        s.frames(int(10 / kFrame));
        EXPECT_EQ(bool(copy), lifetime <= 0);
        if (copy) {
            EXPECT_EQ(copy->children().front()->transform().localScale(), size);
        }
    }
}

TEST(BreakGlass, theBreakSoundPlaysAtThePaneAndGoesAfterItsLifetime) {
    GlassScene s;
    s.glass->SoundEmitterLifetime = 1;
    s.glass->BreakIt();
    s.frames(int(0.2 / kFrame));
    std::vector<vt::Object*> emitters;
    // The switched-off template is not among the results, so a single source means that exactly
    // one copy was made.
    for (auto* source : s.world.findAll<vt::AudioSource>()) emitters.push_back(&source->object());
    ASSERT_EQ(emitters.size(), 1u);
    vt::Handle<vt::Object> emitter = emitters.front();
    EXPECT_NE(emitter.get(), &s.sound);
    EXPECT_LT(vt::distance(emitter->transform().position(), {0, 2, 0}), 1e-4f);
    // The copy already existed at 0.2 s, so a further second takes it past its lifetime of 1.
    s.frames(int(1.0 / kFrame));
    EXPECT_FALSE(emitter);
}

TEST(BreakGlass, aPressBreaksThePaneOnlyWhenBreakingByClickIsOn) {
    for (bool byClick : {false, true}) {
        GlassScene s;
        s.glass->BreakByClick = byClick;
        s.glass->onPressed();
        EXPECT_EQ(s.glass->breaking(), byClick);
    }
}

// The whole path under physics, without a hand-made contact. The speed tolerance is wider than in
// the tabled cases because the solver also acts on the body during the step in which it touches
// the pane.
TEST(GlassBreaker, aBodyDrivenIntoAPaneBreaksItAndGoesOnThroughWithSixtyPercentOfItsSpeed) {
    GlassScene s;
    s.breakerObject.transform().setPosition({0, 2, -3});
    s.breakerBody->setVelocity({0, 0, 10});
    for (int i = 0; i < 60 && !s.glass->breaking(); ++i) s.frames(1);
    ASSERT_TRUE(s.glass->breaking());
    EXPECT_NEAR(s.breakerBody->velocity().z, 6.0f, 0.3f);
    s.frames(30);
    // Past the pane's place at z = 0, so the collider really did stop blocking the body.
    EXPECT_GT(s.breakerObject.transform().position().z, 1.0f);
}

TEST(Broken, aPressSwapsTheObjectForACopyOfItsBrokenVersion) {
    vt::World world;
    vt::Object& thing = world.createObject("Vase");
    thing.transform().setPosition({4, 1, 2});
    vt::Object& broken = world.createObject("VaseBroken");
    broken.setActive(false);
    auto& b = thing.addComponent<Broken>();
    b.Destruction_Thing = &broken;
    world.step(kFrame);
    vt::Handle<vt::Object> original = &thing;
    b.onPressed();
    // One frame completes the swap: the original is removed and its copy stands in the scene.
    world.step(kFrame);
    EXPECT_FALSE(original);
    vt::Object* copy = world.find("VaseBroken(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, &broken);
    // Compared exactly, since the copy takes over the original's position unchanged; the template
    // was never moved there.
    EXPECT_EQ(copy->transform().position(), (vt::Vec3{4, 1, 2}));
}

}  // namespace
}  // namespace game::test
