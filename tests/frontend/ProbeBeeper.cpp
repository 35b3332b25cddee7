/*
 * Plays the object's audio source as the world's clock reaches each listed time; an index only
 * moves forward, so the times must ascend.
 */
#include "ProbeBeeper.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace frontend::test {

void ProbeBeeper::update() {
    // The tolerance absorbs rounding in the summed clock.
    while (next_ < times.size() && world().time().time >= double(times[next_]) - 1e-9) {
        if (auto* s = getComponent<vt::AudioSource>()) s->play();
        ++next_;
    }
}

void ProbeBeeper::declare(vt::TypeDecl<ProbeBeeper>& d) { VT_FIELD(d, times); }
VT_DEFINE_TYPE(ProbeBeeper)

}  // namespace frontend::test
