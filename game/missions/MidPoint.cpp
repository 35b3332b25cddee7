/*
 * Each frame moves this object onto the line from the player to the target, Distance away from the
 * player and raised by kLift, then picks by range which of the two sprites is enabled.
 */
#include "game/missions/MidPoint.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace game {

void MidPoint::declare(vt::TypeDecl<MidPoint>& d) {
    VT_FIELD(d, Player);
    VT_FIELD(d, MapPoint);
    VT_FIELD(d, Distance);
    VT_FIELD(d, Image);
    VT_FIELD(d, MapPointImage);
}
VT_DEFINE_TYPE(MidPoint)

vt::Vec3 MidPoint::LerpByDistance(vt::Vec3 a, vt::Vec3 b, float x) {
    return a + (b - a).normalized() * x;
}

void MidPoint::start() {
    Image = getComponent<vt::SpriteRenderer>();
    // Looked up only here, so MapPoint has to be set before start runs.
    if (MapPoint) MapPointImage = MapPoint->getComponent<vt::SpriteRenderer>();
}

void MidPoint::update() {
    if (!Player) Player = world().findWithTag("Player");
    if (!MapPoint || !Player) return;
    const vt::Vec3 p = Player->transform().position();
    const vt::Vec3 m = MapPoint->transform().position();
    transform().setPosition(LerpByDistance(p, m, Distance) + vt::Vec3(0, kLift, 0));
    // Measured without the lift. At Distance 250 a target 300 away shows Image; one 100 away shows
    // MapPointImage instead.
    const bool withinReach = vt::distance(p, m) < Distance;
    if (Image) Image->setEnabled(!withinReach);
    if (MapPointImage) MapPointImage->setEnabled(withinReach);
}

}  // namespace game
