/*
 * Swaps two lamps on a timer, with show keeping exactly one of them switched on.
 */
#include "game/police/PoliceLightScript.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void PoliceLightScript::declare(vt::TypeDecl<PoliceLightScript>& d) {
    VT_FIELD(d, flage);
    VT_FIELD(d, RedLight);
    VT_FIELD(d, BlueLight);
    VT_FIELD(d, interval);
}
VT_DEFINE_TYPE(PoliceLightScript)

void PoliceLightScript::start() { show(true); }

void PoliceLightScript::update() {
    // Also guards the division below against a zero interval.
    if (!(interval > 0)) return;
    lit_ += time().deltaTime();
    if (lit_ < interval) return;
    // Drops whole intervals and keeps the rest: 0.6 s at 0.25 leaves 0.1, with a single swap.
    lit_ -= interval * float(int(lit_ / interval));
    show(!red_);
}

void PoliceLightScript::show(bool red) {
    red_ = red;
    if (RedLight) RedLight->setActive(red);
    if (BlueLight) BlueLight->setActive(!red);
}

}  // namespace game
