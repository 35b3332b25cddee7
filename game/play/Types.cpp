// Registers the behaviour types of this subsystem with the type registry.
#include "play/CountDownTime.hpp"
#include "play/LevelInfoRickShaw.hpp"
#include "play/Timer.hpp"
#include "play/TruckControlSwich.hpp"
#include "play/TruckGamePlay.hpp"

namespace game {
void registerPlayTypes() {
    (void)CountDownTime::staticType();
    (void)LevelInfoRickShaw::staticType();
    (void)Timer::staticType();
    (void)TruckControlSwich::staticType();
    (void)TruckGamePlay::staticType();
}
}  // namespace game
