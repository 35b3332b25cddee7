#pragma once
// The gameplay scene on one level, as the level tests drive it: a whole bot run with its trace,
// the scene loaded for a level and vehicle, and what the failure panel says.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ContentSupport.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"

namespace content::test {

struct BotRun {
    bool complete = false;
    int used = 0;  // seconds on the level clock
    int limit = 0;
    int coinsTaken = 0;    // coins seen taken on the way
    int coinsCounted = 0;  // coinsCollected of the level's outcome, read through the game's face
    std::string trace;
};

// Called on each frame of a drive, and on two seconds of frames after the level's end (its panel
// up), with the frame's number.
using FrameLook = std::function<void(vt::World&, int frame)>;

// Loads the level with the vehicle and lets the bot play it to its end; with countCoins, also
// counts the coins seen taken on the way.
BotRun drive(int level, int vehicle, bool countCoins = false, const FrameLook& look = {});

// The gameplay scene loaded on one level (and vehicle), its log watched from before the load.
struct LevelScene {
    std::unique_ptr<TestSession> session = makeSession();
    vt::World& world = session->world();
    LogWatch log;
    bool loaded = false;
    explicit LevelScene(int level, std::optional<int> vehicle = std::nullopt) {
        world.service<vt::Settings>().set(game::keys::SelectedTask, level);
        if (vehicle) world.service<vt::Settings>().set(game::keys::SelectedBus, *vehicle);
        loaded = loadScene(world, "GamePlayVortrel");
    }
};


// What the failure panel says ended the level.
std::string failReason(vt::World& world);

// Plays the loaded level with the bot until it ends or the frames run out.
void playWithBot(vt::World& world, int frames = 36000);

}  // namespace content::test
