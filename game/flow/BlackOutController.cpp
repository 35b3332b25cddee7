/*
 * Switches its own object off when called; the method is registered by name so that a binding can
 * reach it.
 */
#include "game/flow/BlackOutController.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void BlackOutController::declare(vt::TypeDecl<BlackOutController>& d) { VT_METHOD(d, HideBlackOut); }
VT_DEFINE_TYPE(BlackOutController)

void BlackOutController::HideBlackOut() { object().setActive(false); }

}  // namespace game
