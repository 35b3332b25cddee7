/*
 * At start the first listed target is switched on and the others off; InitTargets follows after
 * kShowAfter, showing the displays and taking the maximum. ObjectController calls
 * UpdateTargetCount when its target is reached.
 */
#include "game/missions/ObjectsHander.hpp"

#include "game/missions/CheckPointHander.hpp"
#include "platform/core/Log.hpp"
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
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (!Objects[i]) {
            vt::Log::warning("ObjectsHander on " + object().path() + ": Objects[" + std::to_string(i) +
                             "] is empty");
            continue;
        }
        // The test is on the index, so if Objects[0] is empty the later entries are still switched
        // off and none takes its place.
        Objects[i]->setActive(i == 0);
    }
}

void ObjectsHander::InitTargets() {
    if (ObjectTimer) ObjectTimer->setActive(true);
    if (ObjectTarget) ObjectTarget->setActive(true);
    // The maximum is the child count, whatever the list holds.
    maxTargetCount = int(transform().childCount());
    writeCounter();
}

// Before InitTargets has run, the text is written with the maximum as declared; InitTargets then
// rewrites it and keeps the count reached so far.
void ObjectsHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void ObjectsHander::writeCounter() {
    if (TargetText) TargetText->setText(CheckPointHander::counterText(currentTargetCount, maxTargetCount));
}

}  // namespace game
