/*
 * Recomputes the text from the chain's counts on every update, so it keeps no count of its own and
 * needs no notice when a target is reached. Until hudline::due allows the line, an empty text is
 * passed on instead.
 */
#include "game/missions/TargetsLeftLine.hpp"

#include "game/missions/HudLine.hpp"
#include "game/missions/ObjectsHander.hpp"
#include "game/missions/PhotosHander.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void TargetsLeftLine::declare(vt::TypeDecl<TargetsLeftLine>& d) {
    VT_FIELD(d, chain, true);
    VT_FIELD(d, label);
    VT_FIELD(d, plate, true);
    VT_FIELD(d, line);
    VT_FIELD(d, after);
}
VT_DEFINE_TYPE(TargetsLeftLine)

void TargetsLeftLine::start() {
    // An unset chain passes without this warning.
    if (chain && !chain->getComponent<PhotosHander>() && !chain->getComponent<ObjectsHander>())
        vt::Log::warning("TargetsLeftLine on " + object().path() + ": " + chain->path() +
                         " holds no photo or object chain; no count is shown");
}

std::string TargetsLeftLine::lineNow() const {
    if (!chain) return {};
    int left = 0;
    if (const auto* photos = chain->getComponent<PhotosHander>())
        left = photos->maxTargetCount - photos->currentTargetCount;
    else if (const auto* objects = chain->getComponent<ObjectsHander>())
        left = objects->maxTargetCount - objects->currentTargetCount;
    // With a maximum of 5 and 2 reached, the label is followed by ": 3". A chain of neither kind
    // leaves 0, and a count past the maximum goes negative; both give an empty text.
    return left > 0 ? label + ": " + std::to_string(left) : std::string();
}

void TargetsLeftLine::update() { hudline::show(plate, line, hudline::due(world(), after) ? lineNow() : std::string()); }

}  // namespace game
