/*
 * Sets up the photo chain at once in start: panel on, maximum taken, counter written, then the
 * first listed point on and the others off. PhotoController::Reset calls UpdateTargetCount when a
 * capture ends.
 */
#include "game/missions/PhotosHander.hpp"

#include <string>

#include "game/missions/CheckPointHander.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void PhotosHander::declare(vt::TypeDecl<PhotosHander>& d) {
    VT_FIELD(d, Photos);
    VT_FIELD(d, PhotoTarget);
    VT_FIELD(d, currentTargetCount);
    VT_FIELD(d, maxTargetCount);
    VT_FIELD(d, TargetText);
    VT_METHOD(d, UpdateTargetCount);
}
VT_DEFINE_TYPE(PhotosHander)

void PhotosHander::start() {
    InitTargets();
    InitPhotos();
}

void PhotosHander::InitTargets() {
    if (PhotoTarget) PhotoTarget->setActive(true);
    // The maximum is the child count, whatever the list holds.
    maxTargetCount = int(transform().childCount());
    writeCounter();
}

void PhotosHander::InitPhotos() {
    for (std::size_t i = 0; i < Photos.size(); ++i) {
        if (!Photos[i]) {
            vt::Log::warning("PhotosHander on " + object().path() + ": Photos[" + std::to_string(i) + "] is empty");
            continue;
        }
        // Goes by index: an empty Photos[0] is not replaced by the next entry, which is switched
        // off like the others.
        Photos[i]->setActive(i == 0);
    }
}

// Only counts and displays. Completing the level is up to the PhotoController marked isFinal, not
// to the count reaching the maximum.
void PhotosHander::UpdateTargetCount() {
    ++currentTargetCount;
    writeCounter();
}

void PhotosHander::writeCounter() {
    if (TargetText) TargetText->setText(CheckPointHander::counterText(currentTargetCount, maxTargetCount));
}

}  // namespace game
