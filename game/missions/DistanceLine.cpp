/*
 * Shows, each frame, how far the player is from the nearest active target, or hides the plate when
 * there is nothing to measure. lineNow builds the text only while hudline::due allows it;
 * otherwise an empty string goes to hudline::show.
 */
#include "game/missions/DistanceLine.hpp"

#include <limits>

#include "game/missions/HudLine.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void DistanceLine::declare(vt::TypeDecl<DistanceLine>& d) {
    VT_FIELD(d, targets);
    VT_FIELD(d, label);
    VT_FIELD(d, plate, true);
    VT_FIELD(d, line);
    VT_FIELD(d, after);
}
VT_DEFINE_TYPE(DistanceLine)

std::string DistanceLine::lineNow() const {
    // The walking driver carries the tag too, so the player is looked up again when it changes.
    if (!player_ || !player_->activeInHierarchy()) player_ = world().findWithTag("Player");
    if (!player_) return {};
    const vt::Vec3 p = player_->transform().position();
    float best = std::numeric_limits<float>::max();
    for (const auto& t : targets)
        if (t && t->activeInHierarchy()) best = std::min(best, vt::distance(p, t->transform().position()));
    // Still at the starting maximum: no target was live. With the label CRIMINAL, 132.4 m reads
    // "CRIMINAL 130 m".
    if (best == std::numeric_limits<float>::max()) return {};
    return label + " " + hudline::metres(best);
}

void DistanceLine::update() { hudline::show(plate, line, hudline::due(world(), after) ? lineNow() : std::string()); }

}  // namespace game
