/*
 * Adds 200 degrees about x to each wheel per update, so 60 updates a second make 12000 degrees;
 * empty handles are skipped.
 */
#include "game/cameras/RotationScript.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void RotationScript::declare(vt::TypeDecl<RotationScript>& d) { VT_FIELD(d, Wheels); }
VT_DEFINE_TYPE(RotationScript)

void RotationScript::update() {
    for (auto& wheel : Wheels)
        if (vt::Object* w = wheel.get()) w->transform().rotate(vt::Vec3{kDegreesPerFrame, 0, 0});
}

}  // namespace game
