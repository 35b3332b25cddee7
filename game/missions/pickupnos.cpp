/*
 * Turns the bottle by a rate times the frame's time, so its speed does not hang on the frame rate,
 * and on the player's touch hands out nitro through objects found by tag.
 */
#include "game/missions/pickupnos.hpp"

#include "game/sound/HappySoundScript.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void pickupnos::declare(vt::TypeDecl<pickupnos>& d) {
    VT_FIELD(d, nosbutton);
    VT_FIELD(d, rotationDirection);
}
VT_DEFINE_TYPE(pickupnos)

void pickupnos::update() { transform().rotate(rotationDirection * time().deltaTime()); }

void pickupnos::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // A missing button or gauge is passed over, and the bottle is still used up.
    if (vt::Object* button = world().findWithTag("nosbutton")) {
        if (auto* b = button->getComponent<vt::Button>()) b->interactable = true;
        if (vt::Object* red = world().findWithTag("nosred"))
            if (auto* gauge = red->getComponent<vt::Image>()) gauge->setFillAmount(1);
    }
    if (auto* sounds = world().findFirst<HappySoundScript>()) sounds->PlayNosPickJoySound();
    // Switched off, not destroyed; nothing here switches it on again.
    object().setActive(false);
}

}  // namespace game
