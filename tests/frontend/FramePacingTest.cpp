// The desktop window's frame budget: the game's target frame rate held to the cap, and the
// swap left to pace the frame when the driver honours vsync.
#include <gtest/gtest.h>

#include "frontend/desktop/FramePacing.hpp"

namespace frontend {
namespace {

struct BudgetCase {
    int target, cap;
    bool vsync;
    double seconds;  // 0: no wait at all
};

TEST(FramePacing, theGamesTargetIsHeldToTheCapAndOnlyALiftedCapLetsItRun) {
    const BudgetCase cases[] = {
        {600, 60, false, 1.0 / 60},   // the game asks for 600: the display's 60 wins
        {30, 60, false, 1.0 / 30},    // a target below the cap is kept
        {600, 0, false, 1.0 / 600},   // the cap lifted: the game's own target
        {-1, 144, false, 1.0 / 144},  // no target: the cap alone
        {-1, 0, false, 0.0},          // neither: as fast as it draws
        {600, 60, true, 0.9 / 60},    // vsync: a little under the period, so a working swap paces
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target << " fps, cap " << c.cap << (c.vsync ? ", vsync" : ""));
        EXPECT_DOUBLE_EQ(frameBudget(c.target, c.cap, c.vsync), c.seconds);
    }
}

TEST(FramePacing, anUnknownRefreshRateCapsAtSixty) {
    EXPECT_EQ(defaultFrameCap(0), 60);
    EXPECT_EQ(defaultFrameCap(-5), 60);
    EXPECT_EQ(defaultFrameCap(75), 75);
}

}  // namespace
}  // namespace frontend
