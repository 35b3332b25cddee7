#pragma once
// The edge marker of a far target: it stands at a fixed distance from the player in the target's
// direction and takes over from the target's own marker while the target is out of reach.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class SpriteRenderer;
}

namespace game {

class MidPoint : public vt::Behaviour {
    VT_TYPE(MidPoint)
public:
    static constexpr float kLift = 15.0f;  // above the line, so the map camera sees it on top

    vt::Handle<vt::Object> Player;
    vt::Handle<vt::Object> MapPoint;  // the target's map-marker object
    float Distance = 250;
    vt::Handle<vt::SpriteRenderer> Image;
    vt::Handle<vt::SpriteRenderer> MapPointImage;

    void start() override;
    void update() override;

    // The point at distance x from a towards b; a zero-length direction stays at a.
    static vt::Vec3 LerpByDistance(vt::Vec3 a, vt::Vec3 b, float x);
};

}  // namespace game
