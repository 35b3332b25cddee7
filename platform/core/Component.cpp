/*
 * Flips the enabled flag and then tells the world, skipping calls that change nothing.
 */
#include "platform/core/Component.hpp"

#include "platform/core/World.hpp"

namespace vt {

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    owner_->world().onEnabledChanged(*this);
}

}  // namespace vt
