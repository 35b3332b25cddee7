#pragma once
// On a driving camera rig: with reduced motion on, its view holds at rest, so nothing (the
// nitro) widens it.
#include "platform/core/Behaviour.hpp"

namespace game {

class SteadyViews : public vt::Behaviour {
    VT_TYPE(SteadyViews)
public:
    void start() override;
};

}  // namespace game
