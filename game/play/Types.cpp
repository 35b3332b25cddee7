// Registers the behaviour types of this subsystem with the type registry.
#include "play/LevelInfoRickShaw.hpp"
#include "play/Timer.hpp"
#include "play/TruckControlSwich.hpp"

namespace game {
void registerPlayTypes() {
    (void)LevelInfoRickShaw::staticType();
    (void)Timer::staticType();
    (void)TruckControlSwich::staticType();
}
}  // namespace game
