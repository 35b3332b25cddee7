// A line written every frame with a new number each time passes a few times, then a note says
// it is off and the rest are dropped; other lines are counted on their own.
#include <gtest/gtest.h>

#include <string>

#include "frontend/LogRepeats.hpp"

namespace frontend {
namespace {

TEST(LogRepeats, NumbersDoNotMakeALineNew) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Remaining Distance is 12.500000", "Remaining Distance is 3.250000", true},
        {"Alpha 0.5", "Alpha -1e-05", true},
        {"Local Time Backup 7", "Local Time Backup 1234", true},
        {"object is :CP1", "object is :CP12", true},
        {"window 640x360 windowed", "window 1280x720 windowed", true},
        {"Remaining Distance is 1", "Alpha 1", false},
        {"lockFrom ++ ", "lockFrom -- ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogRepeats::shape(c.a) == LogRepeats::shape(c.b), c.same) << c.a << " / " << c.b;
}

TEST(LogRepeats, APerFrameLineIsShownThriceThenOff) {
    LogRepeats repeats(3);
    std::string shown;
    for (int frame = 0; frame < 100; ++frame) {
        if (frame == 50) {
            EXPECT_EQ(repeats.pass("Speed = 40"), "Speed = 40");  // its own shape
        }
        const std::string out = repeats.pass("Remaining Distance is " + std::to_string(100 - frame));
        if (!out.empty()) shown += out + "\n";
    }
    EXPECT_EQ(shown,
              "Remaining Distance is 100\n"
              "Remaining Distance is 99\n"
              "Remaining Distance is 98  (lines like this one are off from here; ?log=all shows them)\n");
}

}  // namespace
}  // namespace frontend
