/*
 * Picks the photo point to drive for by scanning a chain's points in list order. target searches
 * the scene only while it holds no chain, and records where the current leg starts: at the car
 * first, then at the point last found taken. nextOf and isPhotoPoint answer for a single object
 * and change nothing.
 */
#include "game/bot/BotPhotos.hpp"

#include "game/bot/detail/Ground.hpp"
#include "game/missions/PhotoController.hpp"
#include "game/missions/PhotosHander.hpp"
#include "platform/core/World.hpp"

namespace game {

namespace {
constexpr int kChainSearchEvery = 30;  // frames between looks for a chain while there is none

using botground::flat;
}  // namespace

vt::Object* BotPhotos::nextOf(const vt::Object* point) {
    const auto* photo = point ? point->getComponent<PhotoController>() : nullptr;
    return photo && !photo->isFinal ? photo->NextPhoto.get() : nullptr;
}

bool BotPhotos::isPhotoPoint(const vt::Object* o) { return o && o->getComponent<PhotoController>(); }

vt::Object* BotPhotos::target() {
    if (!chain_) {
        if (searchIn_-- > 0) return nullptr;
        searchIn_ = kChainSearchEvery;
        chain_ = world_.findFirst<PhotosHander>();
        if (!chain_) return nullptr;
        if (vt::Object* car = world_.findWithTag("Player")) legFrom_ = flat(car->transform().position());
    }
    vt::Object* live = nullptr;
    for (const auto& h : chain_->Photos) {
        vt::Object* point = h.get();
        const auto* photo = point && !point->isDestroying() ? point->getComponent<PhotoController>() : nullptr;
        if (!photo) continue;
        if (photo->taken()) {
            // In slow motion until the next one goes live: drive on for it meanwhile.
            legFrom_ = flat(point->transform().position());
            return photo->isFinal ? nullptr : photo->NextPhoto.get();
        }
        // The scan goes on past the first live point, because a taken point later in the list
        // overrides it.
        if (!live && point->activeInHierarchy()) live = point;
    }
    return live;
}

}  // namespace game
