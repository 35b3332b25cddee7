/*
 * A fresh press is offered to the UI first, and only if the UI leaves it does it travel through
 * the main camera as a ray into physics. pickCollider does the cast alone, while pick adds the
 * delivery of onPressed.
 */
#include "platform/picking/PointerPicking.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Ray.hpp"
#include "platform/ui/UiSystem.hpp"

namespace vt {

void PointerPicking::beginFrame() {
    Input* in = world_.findService<Input>();
    if (!in || !in->pointerPressed()) return;
    if (UiSystem* ui = world_.findService<UiSystem>(); ui && ui->isOverUi(in->pointerPosition())) return;
    if (Camera* cam = Camera::main(world_)) pick(*cam, in->pointerPosition());
}

bool PointerPicking::pickCollider(const Camera& camera, Vec2 screenPoint, RaycastHit& hit) {
    int sw = 1280, sh = 720;
    if (auto* in = world_.findService<Input>()) {
        sw = in->screenWidth();
        sh = in->screenHeight();
    }
    const Ray ray = camera.screenPointToRay(screenPoint, sw, sh);
    // The ray starts on the near plane, so with clips 0.3 and 1000 it runs 999.7 units. The floor
    // of 1 keeps the length positive when the clips are equal or swapped.
    const float reach = std::max(camera.farClip - camera.nearClip, 1.0f);
    // One bit per layer the camera sees: layers 0 and 3 give 1 + 8 = 9.
    int mask = 0;
    for (int l = 0; l < 32; ++l)
        if (camera.sees(l)) mask |= 1 << l;
    return world_.service<Physics>().raycast(ray.origin, ray.direction, reach, hit, mask, true);
}

Collider* PointerPicking::pick(const Camera& camera, Vec2 screenPoint) {
    RaycastHit hit;
    if (!pickCollider(camera, screenPoint, hit) || !hit.collider) return nullptr;
    Collider* c = hit.collider;
    // Handles, not pointers: a pressed behaviour may destroy its neighbours.
    std::vector<HandleId> receivers;
    for (Component* comp : c->object().components())
        if (comp->type().isBehaviour && !comp->isDestroying()) receivers.push_back(comp->handleId());
    for (const HandleId& id : receivers) {
        Component* comp = world_.resolveComponent(id.index, id.generation);
        // Checked again for each receiver, since an earlier onPressed may have destroyed it or
        // deactivated its object.
        if (comp && !comp->isDestroying() && comp->object().activeInHierarchy())
            static_cast<Behaviour*>(comp)->onPressed();
    }
    return c;
}

}  // namespace vt
