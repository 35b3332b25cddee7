#include "game/missions/CheckPointHander.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void CheckPointHander::declare(vt::TypeDecl<CheckPointHander>& d) {
    d.field("CheckPoints", &CheckPointHander::CheckPoints);
    d.field("CheckPointTarget", &CheckPointHander::CheckPointTarget);
    d.field("currentTargetCount", &CheckPointHander::currentTargetCount);
    d.field("maxTargetCount", &CheckPointHander::maxTargetCount);
    d.field("TargetText", &CheckPointHander::TargetText);
    d.method("UpdateTargetCount", &CheckPointHander::UpdateTargetCount);
}
VT_DEFINE_TYPE(CheckPointHander)

std::string CheckPointHander::counterText(int reached, int maximum) {
    return std::to_string(reached) + " / " + std::to_string(maximum);
}

void CheckPointHander::start() {
    if (CheckPointTarget) CheckPointTarget->setActive(true);
    // The maximum is the child count, whatever the list holds.
    maxTargetCount = int(transform().childCount());
    writeCounter();
    for (std::size_t i = 0; i < CheckPoints.size(); ++i) {
        if (!CheckPoints[i]) {
            vt::Log::warning("CheckPointHander on " + object().path() + ": CheckPoints[" + std::to_string(i) +
                             "] is empty");
            continue;
        }
        CheckPoints[i]->setActive(i == 0);
    }
}

void CheckPointHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void CheckPointHander::writeCounter() {
    if (TargetText) TargetText->setText(counterText(currentTargetCount, maxTargetCount));
}

}  // namespace game
