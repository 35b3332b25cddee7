// Stretched particles: a raindrop is a streak from where it was to where it is, broadside on.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/SceneRenderer.hpp"

namespace frontend::test {

// The last two cases have no usable direction: a zero streak has no length, and one pointing
// straight at the eye is seen end on, so no side is square to both.
TEST(ParticleStreak, a_streak_runs_tail_to_head_and_faces_the_eye) {
    const struct {
        const char* name;
        vt::Vec3 position, streak, eye;
        bool streaked;
    } cases[] = {
        {"fallingRainSeenFromTheSide", {0, 5, 10}, {0, -1, 0}, {0, 2, 0}, true},
        {"slantedByTheWind", {3, 4, 8}, {0.3f, -0.9f, 0.1f}, {0, 1.5f, -2}, true},
        {"noStreakIsADot", {0, 5, 10}, {0, 0, 0}, {0, 2, 0}, false},
        {"fallingStraightAtTheEye", {0, 5, 0}, {0, -1, 0}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        vt::ParticleInstance q;
        q.position = c.position;
        q.streak = c.streak;
        q.size = 0.04f;
        vt::Vec3 tail, head, side;
        // For the first case the eye lies at (0, -3, -10) from the drop and the streak is (0, -1,
        // 0), so side must run along x with length 0.04 / 2 = 0.02.
        ASSERT_EQ(streakQuad(q, c.eye, tail, head, side), c.streaked) << c.name;
        if (!c.streaked) continue;
        const vt::Vec3 d = head - tail;
        EXPECT_NEAR(d.x, c.streak.x, 1e-5f) << c.name;
        EXPECT_NEAR(d.y, c.streak.y, 1e-5f) << c.name;
        EXPECT_NEAR(d.z, c.streak.z, 1e-5f) << c.name;
        EXPECT_NEAR(side.length(), q.size / 2, 1e-5f) << c.name;
        EXPECT_NEAR(vt::dot(side, c.streak), 0.0f, 1e-5f) << c.name;
        // Square to the line of sight as well as to the streak, the quad shows its full width to
        // the eye.
        EXPECT_NEAR(vt::dot(side, c.eye - c.position), 0.0f, 1e-4f) << c.name;
    }
}

}  // namespace frontend::test
