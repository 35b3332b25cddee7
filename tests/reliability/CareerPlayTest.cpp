// A headless play of the career path from a fresh save, driven by its input script and the bot:
// the menus, two plays of the first level, a vehicle bought with the coins earned, the second
// level played with it, and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::reliability {
namespace {

namespace keys = game::keys;

nlohmann::json play(const frontend::Options& o) {
    const PlayResult run = playInProcess(o);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(run.output, nullptr, false);
}

// What one level pays when the bot drives it on its own, straight from the command line.
int earnedAlone(const ScratchDir& dir, int level, int vehicle) {
    frontend::Options o;
    o.headless = true;
    o.bot = true;
    o.level = level;
    o.vehicle = vehicle;
    o.dataDir = dir.file("alone" + std::to_string(level));
    const auto r = play(o);
    EXPECT_EQ(r.value("outcome", ""), "complete") << r.dump();
    return r.value("coinsEarned", -1);
}

int showroomPrice(int vehicle) {
    std::string error;
    const auto scene = ContentFiles::readJson("scenes/MainMenuVortrel.json", error);
    if (!scene) {
        ADD_FAILURE() << error;
        return -1;
    }
    for (const auto& o : (*scene)["objects"]) {
        if (o.value("name", "") != "Canvas") continue;
        for (const auto& panel : o["children"])
            for (const auto& c : panel.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "CarMovingScript") return c["CarCoins"].at(std::size_t(vehicle)).get<int>();
    }
    ADD_FAILURE() << "no showroom prices in the menu scene";
    return -1;
}

TEST(CareerPlay, aFreshSavePlaysTheFirstLevelBuysTheSecondVehicleAndOpensLevelThree) {
    ScratchDir dir("career");
    frontend::Options o;
    o.headless = true;
    o.bot = true;
    o.inputFile = std::string(RELIABILITY_DATA) + "/career.script";
    o.maxSeconds = 235;
    o.dataDir = dir.file("data");
    const auto result = play(o);
    ASSERT_TRUE(result.is_object()) << result.dump();
    EXPECT_EQ(result.value("endScene", ""), "MainMenuVortrel") << result.dump();
    EXPECT_TRUE(result.value("saved", false)) << result.dump();

    const auto events = result.value("events", std::vector<std::string>{});
    const auto completions = [&](const char* name) { return std::count(events.begin(), events.end(), name); };
    EXPECT_EQ(completions("GAME_COMPLETE_LEVEL_0"), 2) << result.dump();
    EXPECT_EQ(completions("GAME_COMPLETE_LEVEL_1"), 1) << result.dump();
    EXPECT_EQ(completions("VORTREL_SELECT_1"), 1) << "level 2 was not started with the bought vehicle";

    std::ifstream in(std::filesystem::path(o.dataDir) / "settings.json", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SettingsFile::Parsed saved = SettingsFile::parse(text);
    ASSERT_TRUE(saved.values) << saved.damage;
    const auto stored = [&](std::string_view name, int def) {
        auto it = saved.values->find(std::string(name));
        return it != saved.values->end() && std::holds_alternative<std::int32_t>(it->second)
                   ? std::get<std::int32_t>(it->second)
                   : def;
    };
    EXPECT_EQ(stored(keys::lockFrom.name, keys::lockFrom.defaultValue), 2);
    EXPECT_EQ(stored(keys::Car(1).name, 0), 1);
    EXPECT_EQ(stored(keys::SelectedBus.name, keys::SelectedBus.defaultValue), 1);
    EXPECT_EQ(stored(keys::Restart.name, keys::Restart.defaultValue), 0);

    // Two pays of level 1 with the first vehicle, less the price, plus level 2 with the second.
    const int expected = 2 * earnedAlone(dir, 0, 0) - showroomPrice(1) + earnedAlone(dir, 1, 1);
    EXPECT_EQ(stored(keys::BusTotalCoins.name, -1), expected);
    EXPECT_EQ(result.value("balance", -1), expected);
}

}  // namespace
}  // namespace vt::reliability
