/*
 * Adds pointer movement to the object's rotation while a drag turns the camera. Pitch lives in
 * rotationY, where it can be clamped, while yaw is read back from the transform, so yaw turns made
 * elsewhere are kept.
 */
#include "game/cameras/MouseLook2.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void MouseLook2::declare(vt::TypeDecl<MouseLook2>& d) {
    VT_FIELD(d, axes);
    VT_FIELD(d, sensitivityX);
    VT_FIELD(d, sensitivityY);
    VT_FIELD(d, minimumY);
    VT_FIELD(d, maximumY);
}
VT_DEFINE_TYPE(MouseLook2)

void MouseLook2::start() {
    // Keeps physics from turning the body, which would compete with the rotation set here.
    if (auto* body = getComponent<vt::Rigidbody>()) body->setFreezeRotation(true);
}

void MouseLook2::update() {
    drag_.track(world());
    if (!drag_.turnsCamera(world())) return;
    const vt::Input& in = world().service<vt::Input>();
    vt::Transform& t = transform();
    auto pitchBy = [&] {
        // The stored pitch itself is clamped, so it never builds up past a limit: 58 plus 1 * 5
        // stops at 60, and moving back takes effect at once.
        rotationY = vt::clampv(rotationY + in.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    };
    switch (axes) {
        case RotationAxes::MouseXAndY: {
            const float yaw = t.localEulerAngles().y + in.getAxis("Mouse X") * sensitivityX;
            pitchBy();
            t.setLocalEulerAngles({-rotationY, yaw, 0});
            break;
        }
        case RotationAxes::MouseX: t.rotate(vt::Vec3::up(), in.getAxis("Mouse X") * sensitivityX); break;
        case RotationAxes::MouseY:
            pitchBy();
            t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0});
            break;
    }
}

}  // namespace game
