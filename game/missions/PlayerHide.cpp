/*
 * Solid and trigger contacts both lead to one swallow step, which switches the player's object
 * off, plays the eat sound and schedules a delayed failure, sent as messages to the object named
 * GamePlayController.
 */
#include "game/missions/PlayerHide.hpp"

#include "game/sound/HappySoundScript.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

namespace game {

void PlayerHide::declare(vt::TypeDecl<PlayerHide>& d) { VT_METHOD(d, Swallowed); }
VT_DEFINE_TYPE(PlayerHide)

void PlayerHide::onCollisionEnter(const vt::Collision& collision) {
    // A collision may come without an object, and swallow needs a reference, so that case ends
    // here.
    if (vt::Object* other = collision.otherObject()) swallow(*other);
}

// A mouth made of a trigger volume swallows as a solid one does.
void PlayerHide::onTriggerEnter(vt::Collider& other) { swallow(other.object()); }

void PlayerHide::swallow(vt::Object& prey) {
    if (!prey.compareTag("Player")) return;
    prey.setActive(false);
    if (auto* sounds = world().findFirst<HappySoundScript>()) sounds->PlayEatSound();
    // A later contact still hides the player and plays the sound, but the failure is scheduled
    // only once because swallowed_ is never cleared.
    if (swallowed_) return;
    swallowed_ = true;
    invoke("Swallowed", kFailAfter);
}

void PlayerHide::Swallowed() {
    if (vt::Object* gameplay = world().find("GamePlayController")) {
        sendMessage(*gameplay, "FailReason", std::string("SWALLOWED IN THE BAY"));
        sendMessage(*gameplay, "GameOver");
    }
    else vt::Log::warning("PlayerHide on " + object().path() + ": no object named GamePlayController to fail");
}

}  // namespace game
