#include "game/police/TrafficEnablingCheck.hpp"

#include "game/police/AvoidFromTrafficScript.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void TrafficEnablingCheck::declare(vt::TypeDecl<TrafficEnablingCheck>& d) {
    VT_FIELD(d, Jeep1);
    VT_FIELD(d, Jeep2);
    VT_FIELD(d, Jeep3);
    VT_FIELD(d, Jeep4);
    VT_FIELD(d, Jeep5);
}
VT_DEFINE_TYPE(TrafficEnablingCheck)

void TrafficEnablingCheck::start() {
    // A vehicle the level does not use is gone by now; its empty reference is skipped.
    for (auto* jeep : {&Jeep1, &Jeep2, &Jeep3, &Jeep4, &Jeep5})
        if (AvoidFromTrafficScript* check = jeep->get()) check->IsTrafficAvoidCheck = true;
}

}  // namespace game
