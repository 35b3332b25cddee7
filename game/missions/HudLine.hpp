#pragma once
// The one mission line of the HUD, shared by the behaviours that measure a level's mission: it
// shows once the countdown's panel (`after`) has gone, so it never sits under the "Go", and goes
// when the level ends or there is nothing left to measure.
#include <cmath>
#include <string>

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace game::hudline {

// While the level runs: after the countdown's panel has gone and until the level ends (the
// line would sit under its end screens).
inline bool due(vt::World& world, const vt::Handle<vt::Object>& after) {
    const TruckGamePlay* gp = world.findFirst<TruckGamePlay>();
    return (!after || !after->activeInHierarchy()) && (!gp || gp->gameStart);
}

// An empty text hides the plate.
inline void show(const vt::Handle<vt::Object>& plate, const vt::Handle<vt::Text>& line, const std::string& text) {
    if (plate && plate->activeSelf() != !text.empty()) plate->setActive(!text.empty());
    if (line && !text.empty() && line->text() != text) line->setText(text);
}

// Whole metres, rounded to 5 past 100 so the figure does not flicker at speed.
inline std::string metres(float m) {
    const long v = m >= 100 ? 5 * std::lround(m / 5) : std::lround(m);
    return std::to_string(v) + " m";
}

}  // namespace game::hudline
