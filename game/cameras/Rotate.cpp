/*
 * The angles read in start() are the running state: update() adds to y and writes all three back,
 * overwriting turns made elsewhere.
 */
#include "game/cameras/Rotate.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void Rotate::declare(vt::TypeDecl<Rotate>&) {}
VT_DEFINE_TYPE(Rotate)

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
    angle.y += kDegreesPerSecond * time().deltaTime();
    transform().setEulerAngles(angle);
}

}  // namespace game
