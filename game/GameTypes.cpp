#include "GameTypes.hpp"

namespace game {
void registerGameTypes() {}
}  // namespace game
