#pragma once

#include "platform/core/Handle.hpp"
#include "platform/core/Object.hpp"

namespace game {

// Shows or hides a scene object the behaviour may have lost: a missing one is left alone.
inline void show(const vt::Handle<vt::Object>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace game
