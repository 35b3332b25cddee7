/*
 * Turns the object about its y axis at a speed independent of the frame rate, and reports a
 * player's touch to the gameplay object by message name.
 */
#include "game/missions/Fan.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void Fan::declare(vt::TypeDecl<Fan>& d) { VT_FIELD(d, TruckGamePlay, true); }
VT_DEFINE_TYPE(Fan)

void Fan::update() { transform().rotate(vt::Vec3{0, kDegreesPerSecond * time().deltaTime(), 0}); }

void Fan::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (!TruckGamePlay) return;
    // The reason is sent ahead of GameOver, so that it is there when the level ends.
    sendMessage(*TruckGamePlay, "FailReason", std::string("HIT BY THE FAN"));
    sendMessage(*TruckGamePlay, "GameOver");
}

}  // namespace game
