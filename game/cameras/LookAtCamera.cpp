/*
 * Start settles which camera to face, keeping one already set, and lookOnlyOnAwake decides whether
 * LookCam runs once there or on every update.
 */
#include "game/cameras/LookAtCamera.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"

namespace game {

void LookAtCamera::declare(vt::TypeDecl<LookAtCamera>& d) {
    VT_FIELD(d, lookAtCamera);
    VT_FIELD(d, lookOnlyOnAwake);
    VT_METHOD(d, LookCam);
}
VT_DEFINE_TYPE(LookAtCamera)

void LookAtCamera::start() {
    if (!lookAtCamera) lookAtCamera = vt::Camera::main(world());
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::update() {
    if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() {
    // With no camera the object keeps its rotation; update does not search for one.
    if (lookAtCamera) transform().lookAt(lookAtCamera->transform().position());
}

}  // namespace game
