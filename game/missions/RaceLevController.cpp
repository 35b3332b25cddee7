/*
 * Registers a behaviour type with no fields or logic.
 */
#include "game/missions/RaceLevController.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void RaceLevController::declare(vt::TypeDecl<RaceLevController>&) {}
VT_DEFINE_TYPE(RaceLevController)

}  // namespace game
