#pragma once
// Registers every behaviour type of the game, so scene files can name them.
namespace vt {
class Settings;
}

namespace game {
void registerGameTypes();

// The parts of the save a front end chooses or reports, so it needs no stored key names.
void chooseLevel(vt::Settings& settings, int level);
void chooseVehicle(vt::Settings& settings, int vehicle);
void chooseLevel(vt::Settings& settings, int level, int vehicle);
int chosenLevel(const vt::Settings& settings);
int chosenVehicle(const vt::Settings& settings);
int coinBalance(const vt::Settings& settings);
// Levels 0 to this one can be played.
int highestOpenLevel(const vt::Settings& settings);
}  // namespace game
