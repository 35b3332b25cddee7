/*
 * Switching the object on switches the listed others off, and Close does the same before switching
 * itself off.
 */
#include "game/missions/ScreenSwap.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void ScreenSwap::declare(vt::TypeDecl<ScreenSwap>& d) {
    VT_FIELD(d, others);
    VT_METHOD(d, Close);
}
VT_DEFINE_TYPE(ScreenSwap)

void ScreenSwap::onEnable() {
    // The list may include this object, which must stay on.
    for (auto& o : others)
        if (o && o.get() != &object()) o->setActive(false);
}

void ScreenSwap::Close() {
    onEnable();
    object().setActive(false);
}

}  // namespace game
