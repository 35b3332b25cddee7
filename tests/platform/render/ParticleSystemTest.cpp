// Particle systems, simulated in headless runs: emission, stopping, limits, forces and repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.hpp"
#include "platform/render/ParticleSystem.hpp"

using vt::ParticleSystem;
using vt::Vec3;

namespace {

// Runs one particle system in a headless world and checks how many particles live, where they are
// and how they look. The object is created unbuilt so that a test can set fields first; wake()
// then activates it, which starts emission if playOnAwake is set. Time passes only through
// world.step, in steps of 0.02 s, and run() turns seconds into such steps. The fixed seed gives
// every test the same random sequence, and runSeeded builds separate worlds to compare seeds.
struct Particles : ::testing::Test {
    vt::World world{7};
    vt::Object& obj = world.createObjectUnbuilt("Fx", nullptr);
    ParticleSystem& ps = obj.addComponent<ParticleSystem>();
    void wake() { world.activateTree(obj); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest step count, so a quotient just below a whole number
        // does not lose a step. Half a second gives 25 steps.
        for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) world.step(0.02);
    }
};

TEST_F(Particles, playOnAwakeEmitsAtTheEmissionRateUntilLifetimesBalanceIt) {
    ps.emissionRate = 20;
    ps.lifetime = 1;
    wake();
    EXPECT_TRUE(ps.isPlaying());
    run(0.5);
    // 20 a second for 0.5 s makes 10, with one particle of slack for births that fall on a step
    // boundary. None has reached its lifetime of 1 s yet.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    run(2.0);
    EXPECT_NEAR(ps.particleCount(), 20, 1) << "rate x lifetime once old ones die";
    std::vector<vt::ParticleInstance> drawn;
    ps.collect(drawn);
    EXPECT_EQ(int(drawn.size()), ps.particleCount());
}

TEST_F(Particles, withoutPlayOnAwakeNothingHappensUntilPlay) {
    ps.playOnAwake = false;
    wake();
    run(0.5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();
    run(0.5);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(Particles, stopEndsEmissionAndTheLiveParticlesPlayOut) {
    ps.emissionRate = 50;
    ps.lifetime = 0.5f;
    wake();
    run(0.3);
    // 50 a second for 0.3 s is about 15 particles, all younger than their 0.5 s lifetime, so the
    // count can only fall after stop().
    const int live = ps.particleCount();
    ASSERT_GT(live, 10);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    // The two states differ here: stop() ends playing at once, while the system stays alive until
    // its last particle is gone.
    EXPECT_TRUE(ps.isAlive());
    run(0.3);
    EXPECT_LT(ps.particleCount(), live) << "no new ones, old ones dying";
    // 0.9 s have now passed. The last particle was born by 0.3 s and so died by 0.8 s.
    run(0.3);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    run(0.1);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(Particles, aSystemThatDoesNotLoopBurstsEmitsForItsDurationAndThenFinishes) {
    ps.looping = false;
    ps.duration = 0.5f;
    ps.emissionRate = 10;
    ps.burstCount = 30;
    ps.lifetime = 1;
    wake();
    world.step(0.02);
    // One step at 10 a second earns only 0.2 of a particle, so the count is the burst alone.
    EXPECT_EQ(ps.particleCount(), 30) << "the burst comes at once";
    run(0.6);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still playing while its particles live";
    // The burst of 30 plus 10 a second for 0.5 s makes 35. At 0.62 s none of them has lived its
    // full second.
    EXPECT_NEAR(ps.particleCount(), 35, 1);
    // The last births come at about 0.5 s and die by about 1.5 s; this run ends at 1.62 s.
    run(1.0);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, maxParticlesCapsTheLiveCount) {
    ps.emissionRate = 1000;
    ps.burstCount = 500;
    ps.maxParticles = 100;
    wake();
    run(1.0);
    // An exact count: both the burst of 500 and the steady 1000 a second run into the limit, and a
    // full system must not go over it.
    EXPECT_EQ(ps.particleCount(), 100);
}

TEST_F(Particles, gravityPullsDownInTheWorldAndTheConeKeepsItsAngle) {
    obj.transform().setRotation(vt::Quat::euler(180, 0, 0));  // upside down: emits downwards
    ps.simulationSpace = vt::SimulationSpace::World;
    ps.coneAngle = 20;
    ps.radius = 0;
    ps.startSpeed = 10;
    ps.emissionRate = 0;
    ps.burstCount = 50;
    ps.playOnAwake = false;
    wake();
    ps.play();
    world.step(0.02);
    for (const vt::Particle& p : ps.particles()) {
        const Vec3 d = p.velocity.normalized();
        // The cone's axis points along world -y, so -d.y is the cosine of the angle to it. fmin
        // guards against rounding above 1, for which acos gives NaN, and the extra 0.01 degrees
        // allows for float error.
        EXPECT_LE(std::acos(std::fmin(1.0f, -d.y)) * vt::kRad2Deg, 20.01f);
    }
    ps.gravity = 1;
    // With no steady emission, index 0 is the same particle before and after the step. A gravity
    // of 1 should take 9.81 x 0.02, about 0.196, off its vertical speed.
    const float vy = ps.particles()[0].velocity.y;
    world.step(0.02);
    EXPECT_NEAR(ps.particles()[0].velocity.y, vy - 9.81f * 0.02f, 1e-4);
}

// Zero speed and zero radius leave the one particle exactly at the emitter, so any change in its
// world position comes from moving the object.
TEST_F(Particles, localParticlesRideAlongWithTheirObjectAndWorldOnesStayBehind) {
    ps.startSpeed = 0;
    ps.radius = 0;
    ps.emissionRate = 0;
    ps.burstCount = 1;
    wake();
    world.step(0.02);
    ASSERT_EQ(ps.particleCount(), 1);
    obj.transform().setPosition({5, 0, 0});
    EXPECT_EQ(ps.worldPosition(ps.particles()[0]), (Vec3{5, 0, 0}));

    ps.stopAndClear();
    ps.simulationSpace = vt::SimulationSpace::World;
    ps.play();
    world.step(0.02);
    // The particle was born while the object stood at x = 5, and in world space it must stay there
    // when the object leaves.
    obj.transform().setPosition({-5, 0, 0});
    std::vector<vt::ParticleInstance> drawn;
    ps.collect(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].position, (Vec3{5, 0, 0}));
}

TEST_F(Particles, stretchedParticlesCarryAStreakAlongTheirWorldVelocity) {
    const struct {
        const char* name;
        vt::SimulationSpace space;
        float stretch;
        float yaw;  // degrees, the object's turn
    } cases[] = {
        {"notStretched", vt::SimulationSpace::Local, 0.0f, 0},
        {"worldSpace", vt::SimulationSpace::World, 0.05f, 0},
        {"localUnturned", vt::SimulationSpace::Local, 0.05f, 0},
        {"localTurnedOnItsSide", vt::SimulationSpace::Local, 0.05f, 90},
    };
    for (const auto& c : cases) {
        // The cases share one system, so particles of the previous case have to go before the
        // count of one can hold.
        ps.stopAndClear();
        ps.shape = vt::ParticleShape::Box;
        ps.boxSize = {0, 0, 0};
        // A box of no size and a negative speed give one exact velocity, 20 units a second down
        // the emitter's own axis, with no random spread.
        ps.startSpeed = -20;
        ps.emissionRate = 0;
        ps.burstCount = 1;
        ps.simulationSpace = c.space;
        ps.velocityStretch = c.stretch;
        // Turned about z, the emitter's up axis (its fall) points sideways in the world.
        obj.transform().setRotation(vt::Quat::euler(0, 0, c.yaw));
        // Only the first case needs waking. Waking already starts playback, so the single particle
        // expected below also shows that the play() that follows adds no second burst.
        if (!obj.activeInHierarchy()) wake();
        ps.play();
        world.step(0.02);
        std::vector<vt::ParticleInstance> drawn;
        ps.collect(drawn);
        ASSERT_EQ(drawn.size(), 1u) << c.name;
        const Vec3 worldVelocity = obj.transform().rotation() * Vec3{0, -20, 0};
        // At a stretch of 0.05 the speed of 20 gives a streak of length 1: along y when unturned,
        // along x when turned by 90 degrees.
        const Vec3 expected = worldVelocity * c.stretch;
        EXPECT_NEAR(drawn[0].streak.x, expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(drawn[0].streak.y, expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(drawn[0].streak.z, expected.z, 1e-3f) << c.name;
    }
}

TEST_F(Particles, switchingTheObjectOffClearsItsParticlesAndOnPlaysAgain) {
    wake();
    run(0.5);
    ASSERT_GT(ps.particleCount(), 0);
    obj.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    obj.setActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, sizeAndColourBlendOverALife) {
    ps.startSize = 2;
    ps.endSizeScale = 0;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.lifetime = 1;
    ps.emissionRate = 0;
    ps.burstCount = 1;
    wake();
    run(0.5);
    ASSERT_EQ(ps.particleCount(), 1);
    const vt::Particle& p = ps.particles()[0];
    // Halfway through life the size is halfway between 2 and 0. One step of age changes size by
    // 0.04 and colour by 0.02, so the tolerances allow for one step either way.
    EXPECT_NEAR(p.size, 1.0f, 0.05f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
}

// Each call builds its own world, so the random sequence starts at the given seed and no earlier
// run can shift it. The result holds the positions after 30 steps, 0.6 s.
std::vector<Vec3> runSeeded(std::uint64_t seed, vt::ParticleShape shape) {
    vt::World world(seed);
    vt::Object& o = world.createObjectUnbuilt("Fx", nullptr);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.shape = shape;
    ps.gravity = 0.5f;
    world.activateTree(o);
    for (int i = 0; i < 30; ++i) world.step(0.02);
    std::vector<Vec3> out;
    for (const vt::Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleRuns, aSeededRunRepeatsAndAnotherSeedDiffers) {
    for (auto shape : {vt::ParticleShape::Cone, vt::ParticleShape::Sphere, vt::ParticleShape::Box}) {
        auto a = runSeeded(3, shape);
        // Two empty runs would compare equal and prove nothing. The comparison after this is
        // exact, without any tolerance, so a repeated run must match to the last bit.
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, runSeeded(3, shape));
        EXPECT_NE(a, runSeeded(4, shape));
    }
}

}  // namespace
