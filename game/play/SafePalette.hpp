#pragma once
// The colour-safe palette: with the preset on, every renderer drawn in one of the `from`
// materials draws in the `to` material at the same place instead, and every object named
// `markName` (kept off in the scene) is switched on: the shape marks that tell checkpoints,
// hazards and pickups apart without their colours.
//
// It works in awake, before any behaviour starts, so that templates copied later (the coins)
// are copied in the new palette.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"

namespace game {

class SafePalette : public vt::Behaviour {
    VT_TYPE(SafePalette)
public:
    std::vector<std::string> from;
    std::vector<std::string> to;
    std::string markName = "SafeMark";

    void awake() override;

    // Swaps the materials and switches the marks on in every object of the scene. Returns how
    // many renderers changed.
    int apply();
};

}  // namespace game
