// Headless plays of the hazard levels in which the player loses: the level fails with its event,
// before its clock runs out, and nothing is paid.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"

namespace vt::reliability {
namespace {

struct Loss {
    const char* name;
    int level;
    int vehicle;
    const char* script;  // under data/
};

// The number after `"key":` in the outcome line; -1 when it is missing.
double number(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return -1;
    return std::stod(json.substr(at + key.size() + 3));
}

class HazardLoss : public ::testing::TestWithParam<Loss> {};

TEST_P(HazardLoss, failsTheLevelBeforeItsClockRunsOutAndPaysNothing) {
    const Loss c = GetParam();
    ScratchDir dir("hazards");
    frontend::Options o;
    o.headless = true;
    o.level = c.level;
    o.vehicle = c.vehicle;
    o.inputFile = std::string(RELIABILITY_DATA) + "/" + c.script;
    o.maxSeconds = 200;
    o.dataDir = dir.file("data");
    const PlayResult run = playInProcess(o);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"outcome\":\"fail\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"GAME_FAIL_LEVEL_" + std::to_string(c.level) + "\""), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("GAME_COMPLETE_LEVEL_"), std::string::npos) << run.output;
    EXPECT_EQ(number(run.output, "coinsEarned"), 0) << run.output;
    EXPECT_EQ(number(run.output, "balance"), 0) << run.output;
    // The hazard ended it, not the clock.
    EXPECT_LT(number(run.output, "totalPlayTime"), number(run.output, "levelTime")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Plays, HazardLoss,
                         ::testing::Values(Loss{"theCriminalReachesTheLastTrigger", 5, 0, "criminal_escapes.script"},
                                           Loss{"aCarDrivenIntoTheOncomingTraffic", 8, 0, "traffic_crash.script"},
                                           Loss{"aCarParkedAtTheStartIsCaughtByThePolice", 6, 0, "caught.script"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vt::reliability
