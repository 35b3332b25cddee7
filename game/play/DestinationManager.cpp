/*
 * Completes the level on contact. Solid and trigger contacts both end in arrived(), which checks
 * the tag and calls the GameManager found in start().
 */
#include "game/play/DestinationManager.hpp"

#include "game/play/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

namespace game {

void DestinationManager::declare(vt::TypeDecl<DestinationManager>& d) {
    VT_FIELD(d, mGameManager);
    VT_FIELD(d, Tag);
}
VT_DEFINE_TYPE(DestinationManager)

void DestinationManager::start() {
    // Replaces whatever the level assigned to mGameManager, even with null when the scene has
    // none.
    mGameManager = world().findFirst<GameManager>();
    if (!mGameManager)
        vt::Log::error("DestinationManager on " + object().path() +
                       ": the scene has no GameManager; arriving here completes nothing");
}

void DestinationManager::onCollisionEnter(const vt::Collision& collision) {
    if (vt::Object* other = collision.otherObject()) arrived(*other, "inside the CollsionEnter");
}

void DestinationManager::onTriggerEnter(vt::Collider& other) { arrived(other.object(), "inside the triggerEnter"); }

// The text in how only tells the two kinds of contact apart in the log.
void DestinationManager::arrived(vt::Object& other, const char* how) {
    // Traffic or scenery touching the destination is ignored without a log line.
    if (!other.compareTag(Tag)) return;
    vt::Log::info(std::string(how) + other.name());
    if (mGameManager) mGameManager->levelComplete();
}

}  // namespace game
