// Registers the behaviour types of this subsystem with the type registry.
#include "services/FireBaseInitlizer.hpp"
#include "services/FirebaseCallScript.hpp"
#include "services/SoundController.hpp"

namespace game {
void registerServicesTypes() {
    (void)FireBaseInitlizer::staticType();
    (void)FirebaseCallScript::staticType();
    (void)SoundController::staticType();
}
}  // namespace game
