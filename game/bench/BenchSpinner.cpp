/*
 * Scales the rate by the frame's time, so the speed does not depend on the frame rate: 1 radian
 * per second over 0.02 s turns about 1.15 degrees.
 */
#include "game/bench/BenchSpinner.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void BenchSpinner::update() {
    transform().rotate({0, radiansPerSecond * vt::kRad2Deg * time().deltaTime(), 0}, vt::Space::Self);
}

void BenchSpinner::declare(vt::TypeDecl<BenchSpinner>& d) { VT_FIELD(d, radiansPerSecond); }
VT_DEFINE_TYPE(BenchSpinner)

}  // namespace game
