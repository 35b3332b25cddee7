#pragma once
// Registers every behaviour type of the game, so scene files can name them.
namespace game {
void registerGameTypes();
}
