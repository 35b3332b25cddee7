/*
 * Measures how far two cars have come along a shared list of points and turns the difference into
 * a place and a gap. The points' positions are copied once at start, so moving them later has no
 * effect. Each car has its own index, kept between updates, and it must always be passed with that
 * same car.
 */
#include "game/missions/RaceLine.hpp"

#include <algorithm>
#include <cmath>

#include "game/missions/HudLine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void RaceLine::declare(vt::TypeDecl<RaceLine>& d) {
    VT_FIELD(d, raceLine, true);
    VT_FIELD(d, rival);
    VT_FIELD(d, plate, true);
    VT_FIELD(d, line);
    VT_FIELD(d, after);
}
VT_DEFINE_TYPE(RaceLine)

void RaceLine::start() {
    if (raceLine)
        for (const vt::Object* p : raceLine->children()) points_.push_back(p->transform().position());
    if (points_.size() < 2)
        vt::Log::warning("RaceLine on " + object().path() + ": the race line has fewer than two points; no place is shown");
}

float RaceLine::progress(const std::vector<vt::Vec3>& points, vt::Vec3 car, std::size_t& index) {
    if (points.size() < 2) return 0;
    // Looks only forward from the current point and stops at the first one that is not nearer. On
    // a closed line this keeps a car at the start from jumping to the last points, which lie close
    // by.
    while (index + 1 < points.size() && vt::distance(car, points[index + 1]) < vt::distance(car, points[index]))
        ++index;
    float along = 0;
    for (std::size_t i = 0; i < index; ++i) along += vt::distance(points[i], points[i + 1]);
    if (index + 1 < points.size()) {
        const float seg = vt::distance(points[index], points[index + 1]);
        // On a 30 m segment, a car 10 m short of the next point adds 20 m; one 40 m away would
        // give -10, which the clamp raises to 0.
        along += std::clamp(seg - vt::distance(car, points[index + 1]), 0.0f, seg);
    }
    return along;
}

std::string RaceLine::lineFor(float player, float rival) {
    // A tie counts as first.
    const bool ahead = player >= rival;
    return std::string(ahead ? "1ST OF 2" : "2ND OF 2") + " | RIVAL " + hudline::metres(std::fabs(player - rival)) +
           (ahead ? " BEHIND" : " AHEAD");
}

void RaceLine::update() {
    if (!player_ || !player_->activeInHierarchy()) player_ = world().findWithTag("Player");
    std::string text;
    if (hudline::due(world(), after) && player_ && rival && points_.size() >= 2) {
        const float p = progress(points_, player_->transform().position(), playerAt_);
        const float r = progress(points_, rival->transform().position(), rivalAt_);
        text = lineFor(p, r);
    }
    hudline::show(plate, line, text);
}

}  // namespace game
