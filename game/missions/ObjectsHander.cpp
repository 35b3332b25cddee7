/*
 * Keeps the score of a target chain: start sets which target is live and books InitTargets, which
 * reveals the displays and sets the total, while UpdateTargetCount raises the count.
 */
#include "game/missions/ObjectsHander.hpp"

#include "game/missions/detail/TargetChain.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void ObjectsHander::declare(vt::TypeDecl<ObjectsHander>& d) {
    VT_FIELD(d, Objects);
    VT_FIELD(d, ObjectTimer);
    VT_FIELD(d, ObjectTarget);
    VT_FIELD(d, currentTargetCount);
    VT_FIELD(d, maxTargetCount);
    VT_FIELD(d, TargetText);
    VT_METHOD(d, InitTargets);
    VT_METHOD(d, UpdateTargetCount);
}
VT_DEFINE_TYPE(ObjectsHander)

void ObjectsHander::start() {
    invoke("InitTargets", kShowAfter);
    detail::startFirstOnly(*this, "Objects", Objects);
}

void ObjectsHander::InitTargets() {
    if (ObjectTimer) ObjectTimer->setActive(true);
    if (ObjectTarget) ObjectTarget->setActive(true);
    // Replaces any total set in the scene. The current count is left alone, so a target reached
    // before this runs still counts.
    maxTargetCount = detail::chainLength(*this);
    writeCounter();
}

void ObjectsHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void ObjectsHander::writeCounter() {
    detail::showCounter(TargetText, currentTargetCount, maxTargetCount);
}

}  // namespace game
