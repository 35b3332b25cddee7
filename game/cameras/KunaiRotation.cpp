/*
 * Multiplies three separate rates by the frame time, so the tumble keeps its pace at any frame
 * rate; a zero rate adds no turn.
 */
#include "game/cameras/KunaiRotation.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void KunaiRotation::declare(vt::TypeDecl<KunaiRotation>& d) {
    VT_FIELD(d, xSpeed);
    VT_FIELD(d, ySpeed);
    VT_FIELD(d, zSpeed);
}
VT_DEFINE_TYPE(KunaiRotation)

void KunaiRotation::update() {
    const float dt = time().deltaTime();
    transform().rotate(vt::Vec3{xSpeed * dt, ySpeed * dt, zSpeed * dt});
}

}  // namespace game
