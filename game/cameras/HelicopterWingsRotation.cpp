/*
 * Scales each turn by the frame time, so the blades keep the same Speed at any frame rate; a
 * negative Speed reverses them.
 */
#include "game/cameras/HelicopterWingsRotation.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void HelicopterWingsRotation::declare(vt::TypeDecl<HelicopterWingsRotation>& d) { VT_FIELD(d, Speed); }
VT_DEFINE_TYPE(HelicopterWingsRotation)

void HelicopterWingsRotation::update() { transform().rotate(vt::Vec3{0, Speed * time().deltaTime(), 0}); }

}  // namespace game
