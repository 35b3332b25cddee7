#pragma once
// The game's one face. Front ends, tools and benchmarks reach the game through this header only:
// the registration of its behaviour types, the choice of what to play, the outcome of a level
// read from a world, and the bot that plays it.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class TruckGamePlay;
class BotDriver;

// Every behaviour type of the game, so scene files can name them. Call once per program run.
void registerGameTypes();

// Stores the level and the vehicle that the gameplay scene plays when it loads; either may be
// left as it is.
void chooseLevel(vt::World& world, std::optional<int> level, std::optional<int> vehicle);
// What the player allows beyond play. startConsent applies it to the world's analytics and ads:
// with `forRun` this run uses that choice and leaves the stored one as it is (the first-start
// screen stays closed); without, the stored choice holds, and until the player has made one
// nothing is recorded, no ad shows, and the main menu opens on the consent screen.
struct ConsentChoice {
    bool analytics = false;
    bool ads = false;
};
void startConsent(vt::World& world, std::optional<ConsentChoice> forRun);

// The coin balance as stored.
int coinBalance(vt::World& world);
// The time bonus the completion panel pays for a level finished in `used` of its `limit` seconds.
int timeBonus(int used, int limit);

// True once for each press of a panel's "Save replay" button since the last call: the front end,
// which records the run, then saves it.
bool takeReplayRequest(vt::World& world);
// The front end's answer to that press: whether the replay was kept. The button says so.
void answerReplayRequest(vt::World& world, bool saved);

// Trigger entries counted in a benchmark scene so far; -1 when the scene has no counter.
int benchTriggerEntries(vt::World& world);

// A level as it stands: "playing" until its completion or failure panel has opened, then
// "complete" or "fail".
struct LevelOutcome {
    std::string outcome = "playing";
    bool over = false;
    int level = 0;
    int vehicle = 0;
    float levelTime = 0;      // the level's time limit, seconds
    std::string clock;        // the clock as shown
    int totalPlayTime = 0;    // seconds played
    int coinsCollected = 0;   // in this level
    int balance = 0;          // the stored coin balance
    int lockFrom = 0;         // the highest open level as stored
};

// Watches the gameplay scene of a world. The controller is searched for only until it is found
// (at start and after each reload), not every frame: the search walks the whole scene.
class LevelWatch {
public:
    explicit LevelWatch(vt::World& world) : world_(world) {}
    LevelOutcome read();
    bool over();
    // The time limit of the level being played, 0 before it is known.
    float timeLimit();

private:
    TruckGamePlay* controller();
    vt::World& world_;
    vt::Handle<TruckGamePlay> cached_;
};

// A driver for headless runs and demos that plays as a player does: each frame it looks at the
// scene only to find where to drive (the live checkpoint of the route and the ones after it, live
// speed gates, and the car tagged "Player" with its speed read-out), and writes only the input
// state (the "Horizontal" and "Vertical" axes).
class Bot {
public:
    explicit Bot(vt::World& world);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;
    // Call before every world.step.
    void beforeFrame();

    // The checkpoint it drives for, empty when none is live.
    vt::Object* target() const;
    bool reversing() const;
    // What it wrote last, for tests and diagnostics.
    float steer() const;
    float pedal() const;
    // How hard the car has been seen to brake, m/s^2.
    float brakeDecel() const;

private:
    std::unique_ptr<BotDriver> driver_;
};

}  // namespace game
