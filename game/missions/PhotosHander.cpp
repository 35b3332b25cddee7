/*
 * Start takes the maximum from the chain object and writes the counter, then leaves only the first
 * listed point live. PhotoController::Reset later calls UpdateTargetCount, which raises the count
 * and rewrites the text.
 */
#include "game/missions/PhotosHander.hpp"

#include "game/missions/detail/TargetChain.hpp"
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
    // Overwrites whatever value the declared field held.
    maxTargetCount = detail::chainLength(*this);
    writeCounter();
}

void PhotosHander::InitPhotos() { detail::startFirstOnly(*this, "Photos", Photos); }

void PhotosHander::UpdateTargetCount() {
    // Relies on each point reporting once, which PhotoController ensures with its taken_ flag.
    ++currentTargetCount;
    writeCounter();
}

void PhotosHander::writeCounter() {
    detail::showCounter(TargetText, currentTargetCount, maxTargetCount);
}

}  // namespace game
