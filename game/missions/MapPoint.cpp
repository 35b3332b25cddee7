/*
 * Places a copy of the marker template at the template's own position and rotation, hands the
 * copy's MidPoint this object and the player, and from then on switches the copy on and off with
 * this behaviour.
 */
#include "game/missions/MapPoint.hpp"

#include "game/missions/MidPoint.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void MapPoint::declare(vt::TypeDecl<MapPoint>& d) {
    VT_FIELD(d, MapPointMidPoint);
    VT_FIELD(d, MapPointMidPointInstance);
}
VT_DEFINE_TYPE(MapPoint)

void MapPoint::start() {
    if (!MapPointMidPoint) return;
    const vt::Transform& t = MapPointMidPoint->transform();
    vt::Object& copy = world().instantiate(*MapPointMidPoint, t.position(), t.rotation());
    MapPointMidPointInstance = &copy;
    if (auto* mid = copy.getComponent<MidPoint>()) {
        mid->MapPoint = &object();
        mid->Player = world().findWithTag("Player");
    }
    // The template may be kept switched off in the scene; the copy shows while this marker does.
    copy.setActive(true);
}

void MapPoint::onEnable() {
    // The handle stays empty until start has made the copy, so an enable before that does nothing
    // here; start switches the copy on itself.
    if (MapPointMidPointInstance) MapPointMidPointInstance->setActive(true);
}

void MapPoint::onDisable() {
    if (MapPointMidPointInstance) MapPointMidPointInstance->setActive(false);
}

}  // namespace game
