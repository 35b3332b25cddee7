/*
 * Writes its own object into the linked camera's target on enabling; nothing here clears it on
 * disabling.
 */
#include "game/cameras/setMapCamera.hpp"

#include "game/cameras/RadarCameraFollow.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void setMapCamera::declare(vt::TypeDecl<setMapCamera>& d) { VT_FIELD(d, rccCameraFollow); }
VT_DEFINE_TYPE(setMapCamera)

void setMapCamera::onEnable() {
    if (rccCameraFollow) rccCameraFollow->target = &object();
}

}  // namespace game
