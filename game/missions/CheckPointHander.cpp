/*
 * Keeps a route's counter: the start takes the total from the checkpoint chain, shows it and sets
 * up the first checkpoint, and each UpdateTargetCount call adds one and redraws.
 */
#include "game/missions/CheckPointHander.hpp"

#include "game/missions/detail/TargetChain.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void CheckPointHander::declare(vt::TypeDecl<CheckPointHander>& d) {
    VT_FIELD(d, CheckPoints);
    VT_FIELD(d, CheckPointTarget);
    VT_FIELD(d, currentTargetCount);
    VT_FIELD(d, maxTargetCount);
    VT_FIELD(d, TargetText);
    VT_METHOD(d, UpdateTargetCount);
}
VT_DEFINE_TYPE(CheckPointHander)

void CheckPointHander::start() {
    if (CheckPointTarget) CheckPointTarget->setActive(true);
    // Replaces any total set in the scene, and must come before writeCounter, which displays it.
    maxTargetCount = detail::chainLength(*this);
    writeCounter();
    detail::startFirstOnly(*this, "CheckPoints", CheckPoints);
}

// Has no upper limit and counts every call, so callers must report a checkpoint only once.
void CheckPointHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void CheckPointHander::writeCounter() {
    detail::showCounter(TargetText, currentTargetCount, maxTargetCount);
}

}  // namespace game
