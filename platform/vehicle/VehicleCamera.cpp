#include "platform/vehicle/VehicleCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

VehicleController* VehicleCamera::findTarget() {
    if (VehicleController* v = target.get(); v && v->isActiveAndEnabled()) return v;
    VehicleController* found = nullptr;
    if (Object* p = world().findWithTag("Player")) found = p->getComponent<VehicleController>();
    if (!found) found = world().findFirst<VehicleController>();
    target = found;
    return found;
}

void VehicleCamera::start() {
    if (!camera)
        if (Object* c = transform().find("RCCMainCamera")) camera = c->getComponent<Camera>();
    if (Camera* c = camera.get()) c->fieldOfView = restFieldOfView;
    snap();
}

void VehicleCamera::snap() { place(1.0f); }

float VehicleCamera::noseOf(VehicleController& car) {
    if (measured_ == car.handleId()) return nose_;
    const Transform& ct = car.transform();
    float nose = 0;
    // A fixed offset sits inside a bus or a truck; the body's boxes say where the front is.
    for (MeshRenderer* m : car.object().getComponentsInChildren<MeshRenderer>()) {
        const Transform& mt = m->transform();
        const Vec3 h = meshHalfExtents(m->mesh);
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            nose = std::max(nose, ct.inverseTransformPoint(mt.transformPoint(corner)).z);
        }
    }
    measured_ = car.handleId();
    nose_ = nose;
    return nose;
}

void VehicleCamera::place(float blend) {
    VehicleController* car = findTarget();
    if (!car) return;
    const Transform& ct = car->transform();
    const Vec3 carPos = ct.position();
    // Heading on the ground plane, so the view does not roll with the body.
    Vec3 fwd = ct.forward();
    fwd.y = 0;
    fwd = fwd.sqrLength() > 1e-6f ? fwd.normalized() : Vec3::forward();
    Vec3 want, look;
    switch (view) {
        case FarChase:
            want = carPos - fwd * (distance * 1.8f) + Vec3::up() * (height * 1.6f);
            look = carPos + Vec3::up();
            break;
        case Bumper:
            want = carPos + fwd * (noseOf(*car) + bumperGap) + Vec3::up() * 1.0f;
            look = want + fwd * 10.0f;
            break;
        case Top:
            want = carPos + Vec3::up() * 25.0f - fwd * 0.01f;
            look = carPos;
            break;
        default:
            want = carPos - fwd * distance + Vec3::up() * height;
            look = carPos + Vec3::up() * 1.0f;
            break;
    }
    Transform& t = transform();
    const bool rigid = view == Bumper || blend >= 1.0f;
    const Vec3 pos = rigid ? want : lerp(t.position(), want, blend);
    Vec3 dir = look - pos;
    if (dir.sqrLength() < 1e-8f) return;
    const Quat aim = Quat::lookRotation(dir.normalized());
    const float turn = rigid ? 1.0f : clampv(1.0f - std::exp(-turnSpeed * time().deltaTime()), 0.0f, 1.0f);
    t.setPositionAndRotation(pos, Quat::slerp(t.rotation(), aim, turn));
}

void VehicleCamera::lateUpdate() {
    if (const Input* in = world().findService<Input>(); in && in->getKeyDown("C")) cycleView();
    const float dt = time().deltaTime();
    place(clampv(1.0f - std::exp(-followSpeed * dt), 0.0f, 1.0f));
    if (Camera* c = camera.get())
        c->fieldOfView = moveTowards(c->fieldOfView, restFieldOfView, fieldOfViewReturn * dt);
}

Object& VehicleCamera::create(World& world) {
    Object& rig = world.createObject("RCCCamera");
    rig.setTag("RCC_Camera");
    Object& cam = world.createObject("RCCMainCamera", &rig);
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<Camera>();
    auto& vc = rig.addComponent<VehicleCamera>();
    vc.camera = &c;
    c.fieldOfView = vc.restFieldOfView;
    return rig;
}

void VehicleCamera::declare(TypeDecl<VehicleCamera>& d) {
    VT_FIELD(d, target);
    VT_FIELD(d, camera);
    VT_FIELD(d, distance);
    VT_FIELD(d, height);
    VT_FIELD(d, followSpeed);
    VT_FIELD(d, turnSpeed);
    VT_FIELD(d, restFieldOfView);
    VT_FIELD(d, fieldOfViewReturn);
    VT_FIELD(d, bumperGap);
    VT_FIELD(d, view);
    d.method("CycleView", &VehicleCamera::cycleView);
}
VT_DEFINE_TYPE(VehicleCamera)

}  // namespace vt
