// A headless play of the ten-level game through its screens: level one is started from the
// level selection and driven to its destination, next opens level two, which is driven too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::reliability {
namespace {

namespace keys = game::keys;

TEST(TenLevelPlay, theFirstTwoLevelsArePlayedFromTheSelectionAndOpenLevelsTwoAndThree) {
    ScratchDir dir("ten-levels");
    frontend::Options o;
    o.headless = true;
    o.scene = "startMenu";
    o.inputFile = std::string(RELIABILITY_DATA) + "/ten_levels.script";
    o.frames = 34 * 60;
    o.dataDir = dir.file("data");
    const PlayResult run = playInProcess(o);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto result = nlohmann::json::parse(run.output);
    EXPECT_EQ(result.value("endScene", ""), "TenLevelVortrel") << run.output;
    EXPECT_TRUE(result.value("saved", false)) << run.output;

    std::ifstream in(std::filesystem::path(o.dataDir) / "settings.json", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SettingsFile::Parsed saved = SettingsFile::parse(text);
    ASSERT_TRUE(saved.values) << saved.damage;
    // Next on a level writes its unlock only once the level is complete and its panel is up, so
    // each flag shows that level was driven to its destination.
    for (std::size_t i = 0; i < keys::tenLevelUnlocks.size(); ++i) {
        const auto& key = keys::tenLevelUnlocks[i];
        auto it = saved.values->find(key.name);
        const int value = it != saved.values->end() && std::holds_alternative<std::int32_t>(it->second)
                              ? std::get<std::int32_t>(it->second)
                              : key.defaultValue;
        EXPECT_EQ(value, i < 2 ? 1 : 0) << key.name;
    }
}

}  // namespace
}  // namespace vt::reliability
