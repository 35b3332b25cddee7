// Registers the behaviour types of this subsystem with the type registry.
#include "flow/FIrstSceneLoader.hpp"

namespace game {
void registerFlowTypes() { (void)FIrstSceneLoader::staticType(); }
}  // namespace game
