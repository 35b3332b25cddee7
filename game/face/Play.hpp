#pragma once
// Playing a level, as every front end does: the behaviour types registered, what to play chosen,
// the player's consent applied, and the level watched to its end.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.hpp"

namespace vt {
class DeclaredKeyTypes;
class World;
}  // namespace vt

namespace game {

class TruckGamePlay;

// Every behaviour type of the game, so scene files can name them. Call once per program run.
void registerGameTypes();
// The names of those types, as scene files write them, subsystem by subsystem.
const std::vector<std::string>& behaviourTypeNames();

// The levels and vehicles the gameplay scene holds, indexed from 0.
inline constexpr int kLevelCount = 20;
inline constexpr int kVehicleCount = 11;
// Every stored key's type, for the store to check its file against as it loads.
vt::DeclaredKeyTypes storedKeyTypes();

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

// The player's key and pad bindings, from the store onto the world's bindings, which the front
// ends' input routers read. Call once the settings are in place.
void startControls(vt::World& world);

// The coin balance as stored.
int coinBalance(vt::World& world);
// The time bonus the completion panel pays for a level finished in `used` of its `limit` seconds.
int timeBonus(int used, int limit);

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

}  // namespace game
