/*
 * Turns the linked tyre about its x axis by frame time, a full turn every 5 seconds; an empty
 * handle does nothing.
 */
#include "game/cameras/Tyre.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void Tyre::declare(vt::TypeDecl<Tyre>& d) { VT_FIELD(d, Tire); }
VT_DEFINE_TYPE(Tyre)

void Tyre::update() {
    if (Tire) Tire->transform().rotate(vt::Vec3{kDegreesPerSecond * time().deltaTime(), 0, 0});
}

}  // namespace game
