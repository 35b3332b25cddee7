/*
 * Passes the target frame rate to the application service once, at start, and keeps no state of
 * its own.
 */
#include "game/flow/FrameSetting.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AppServices.hpp"

namespace game {

void FrameSetting::declare(vt::TypeDecl<FrameSetting>&) {}
VT_DEFINE_TYPE(FrameSetting)

void FrameSetting::start() { world().service<vt::AppServices>().setTargetFrameRate(kTargetFrameRate); }

}  // namespace game
