#pragma once
// Pointer picking: a press on the screen that no UI element takes goes to the first collider on
// the ray through it, as onPressed on the behaviours of that collider's object. Above physics,
// because it needs the pointer, the cameras and the UI to decide.
#include "platform/core/Math.hpp"
#include "platform/core/Service.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace vt {

class Camera;
class Collider;
class World;

class PointerPicking : public Service {
public:
    explicit PointerPicking(World& world) : world_(world) {}
    // Before physics runs its frame, as a press is seen.
    static constexpr FrameSlot frameSlot = FrameSlot::picking;
    void beginFrame() override;

    // Presses the first collider under the screen point, as the camera sees it.
    Collider* pick(const Camera& camera, Vec2 screenPoint);
    bool pickCollider(const Camera& camera, Vec2 screenPoint, RaycastHit& hit);

private:
    World& world_;
};

}  // namespace vt
