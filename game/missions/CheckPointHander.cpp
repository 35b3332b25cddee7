/*
 * Sets up a checkpoint route and its counter text. At the start it counts the child objects,
 * writes the counter and leaves just the first listed checkpoint active; after that,
 * CheckPointController calls UpdateTargetCount as each checkpoint is passed.
 */
#include "game/missions/CheckPointHander.hpp"

#include "platform/core/Log.hpp"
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

std::string CheckPointHander::counterText(int reached, int maximum) {
    return std::to_string(reached) + " / " + std::to_string(maximum);
}

void CheckPointHander::start() {
    if (CheckPointTarget) CheckPointTarget->setActive(true);
    // The maximum is the child count, whatever the list holds.
    maxTargetCount = int(transform().childCount());
    // Written after the maximum is known, so a route with five children and an untouched count
    // opens with "0 / 5".
    writeCounter();
    for (std::size_t i = 0; i < CheckPoints.size(); ++i) {
        if (!CheckPoints[i]) {
            vt::Log::warning("CheckPointHander on " + object().path() + ": CheckPoints[" + std::to_string(i) +
                             "] is empty");
            // An empty entry is reported and skipped, and the remaining checkpoints are still
            // switched off.
            continue;
        }
        CheckPoints[i]->setActive(i == 0);
    }
}

// Raises the count before rewriting the text, so the display includes the checkpoint just passed.
void CheckPointHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void CheckPointHander::writeCounter() {
    if (TargetText) TargetText->setText(counterText(currentTargetCount, maxTargetCount));
}

}  // namespace game
