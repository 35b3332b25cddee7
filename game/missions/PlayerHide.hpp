#pragma once
// A monster that swallows the player's object on contact. With the car gone the level cannot go
// on, so it ends a moment later, once the eat sound has played.
#include "platform/core/Behaviour.hpp"

namespace game {

class PlayerHide : public vt::Behaviour {
    VT_TYPE(PlayerHide)
public:
    static constexpr double kFailAfter = 1.5;

    void onCollisionEnter(const vt::Collision& collision) override;
    void onTriggerEnter(vt::Collider& other) override;

    void Swallowed();

private:
    void swallow(vt::Object& prey);
    bool swallowed_ = false;
};

}  // namespace game
