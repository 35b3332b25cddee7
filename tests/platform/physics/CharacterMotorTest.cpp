// The character motor walks an upright capsule over the ground at its set speeds.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterMotor.hpp"

namespace vt::test {
namespace {

// A walker standing on a plane, settled before the test begins. The world comes first because the
// two object references are initialised from it.
struct Walker {
    World world;
    Object& ground = world.createObject("Ground");
    Object& body = world.createObject("Walker");
    CharacterMotor* motor = nullptr;
    Rigidbody* rb = nullptr;
    Walker() {
        ground.addComponent<PlaneCollider>();
        // Starts slightly above the plane and gets half a second to land. The capsule's centre is
        // at half its height, which puts the feet at the object's origin.
        body.transform().setPosition({0, 0.05f, 0});
        rb = &body.addComponent<Rigidbody>();
        rb->mass = 75;
        auto& capsule = body.addComponent<CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        motor = &body.addComponent<CharacterMotor>();
        run(0.5);
    }
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 30.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.step(1.0 / 60);
    }
    // Leaves out vertical speed, so settling or small bumps do not count as walking.
    float groundSpeed() const {
        const Vec3 v = rb->velocity();
        return Vec3{v.x, 0, v.z}.length();
    }
};

struct WalkCase {
    const char* what;
    float forward, turn;
    float speed;  // m/s once up to pace
};

TEST(CharacterMotor, walksAtItsSpeedsAlongItsHeadingAndStaysUpright) {
    // Forward scales with the input, 0.5 giving 2.0, but a full step back reaches just half the
    // forward pace.
    const WalkCase cases[] = {{"full forward", 1, 0, 4.0f}, {"half forward", 0.5f, 0, 2.0f},
                              {"full back", -1, 0, 2.0f}, {"standing", 0, 0, 0.0f},
                              {"forward while turning", 1, 1, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Walker w;
        w.motor->move(c.forward, c.turn);
        w.run(1.5);
        EXPECT_NEAR(w.groundSpeed(), c.speed, 0.15f);
        EXPECT_GT(w.body.transform().up().y, 0.999f) << "the walker keeps upright";
        // While turning, the heading leaves +z and sideways speed is expected, so the direction is
        // checked on straight walks alone.
        if (c.turn == 0 && c.forward != 0) {
            const Vec3 v = w.rb->velocity();
            EXPECT_NEAR(v.x, 0.0f, 0.05f);
            EXPECT_EQ(v.z > 0, c.forward > 0);
        }
    }
}

TEST(CharacterMotor, turnsAtItsTurnSpeedAndComesToAStopWhenLetGo) {
    Walker w;
    w.motor->move(0, 1);
    // The request is made once and holds over the following frames until move or stop replaces it.
    w.run(0.5);
    // 160 degrees a second for half a second.
    EXPECT_NEAR(w.body.transform().eulerAngles().y, 80.0f, 3.0f);
    w.motor->move(1, 0);
    w.run(1);
    w.motor->stop();
    w.run(0.5);
    EXPECT_LT(w.groundSpeed(), 0.05f);
}

TEST(CharacterMotor, aKinematicBodyIsLeftToWhoeverMovesIt) {
    Walker w;
    w.rb->setKinematic(true);
    const Vec3 at = w.body.transform().position();
    // Asks for full walk and turn, so the exact compare would catch even a small push by the
    // motor.
    w.motor->move(1, 1);
    w.run(1);
    EXPECT_EQ(w.body.transform().position(), at);
}

}  // namespace
}  // namespace vt::test
