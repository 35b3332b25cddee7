#pragma once
// On a body that breaks glass (the player's car): it remembers its velocity every physics step,
// and on meeting a pane it keeps only the pane's share of that speed and breaks the pane when
// the blow is hard enough.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace game {

class BreakGlass;

class GlassBreaker : public vt::Behaviour {
    VT_TYPE(GlassBreaker)
public:
    vt::Vec3 vel;              // at the latest physics step, before the contact
    vt::Handle<BreakGlass> g;  // the pane last touched

    void fixedUpdate() override;
    void onCollisionEnter(const vt::Collision& collision) override;
};

}  // namespace game
