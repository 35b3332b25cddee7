// Registers the behaviour types of this subsystem with the type registry.
#include "services/SoundController.hpp"

namespace game {
void registerServicesTypes() {
    (void)SoundController::staticType();
}
}  // namespace game
